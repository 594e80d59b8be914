/*
 * Records the boundary strokes of the selected zones, then rebuilds them as bands through the
 * vectorisation canvas. SoftenEdges walks the layers from the bottom and lets AddContour fill the
 * recorded map and the box, both of which SofteningRun then works from. Run deletes the old fills,
 * and SoftenEntry makes one layer for each pair of position and colour, which Band fills from the
 * widest line to the narrowest. Edits happen inside batches of the drawing access, so layers are
 * asked for again through FollowedLayer after each batch. The selection is stored before the run
 * and restored after it.
 */
#include "DT_EdgeSoftener.h"

#include "BM_PixelMap.h"
#include "CCanvas.h"
#include "CColorList.h"
#include "CGraphicOps.h"
#include "CM_CorrectedColor.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "CUI_RemoveCorrectionColorCommand.h"
#include "CUI_UpdatePalettesCommand.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DT_BrushTool.h"
#include "DT_DrawingSelection.h"
#include "DT_Selection.h"
#include "DT_SelectionManipulator.h"
#include "DT_VectorToolContext.h"
#include "GR_Bitmap2Vector.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LayerRenderer.h"
#include "GR_PathLimitError.h"
#include "GR_PencilToBrush.h"
#include "GR_SolidContourData.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "GUT_MainWindow.h"
#include "GUT_ProgressWnd.h"
#include "PR_AnnoyingMessages.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "VS_CanvasObjBuilder.h"
#include "VS_VectorizationCanvas.h"

#include <cmath>
#include <memory>

namespace {

UT_String SoftenLabel()
{
    return UT_LoadString(UT_String("IDS_DT_SOFTENEDGES"), "DT_Strings");
}

// The zones whose fill the command removes, per layer: kept apart from the
// drawing selection, which widens a zone of a grouped layer to the group.
using SoftenedZones = std::map<GR_Layer*, DT_DrawingSelection::Sets>;

// A layer of the drawing followed through the batches that may remove it.
class FollowedLayer
{
public:
    FollowedLayer(GR_DrawingAccess& access, GR_Layer* layer) : m_access(access), m_layer(layer)
    {
        if (m_layer) {
            // The listener keeps the layer's last event, which Get reads. It stays registered for
            // this object's whole life, and the destructor unregisters it before the pointer frees
            // it.
            m_listener = std::make_unique<GR_DrawingAccess::GR_LayerListener>(*m_layer);
            m_access.AddListener(m_listener.get());
        }
    }
    ~FollowedLayer()
    {
        if (m_listener)
            m_access.RemoveListener(m_listener.get());
    }
    FollowedLayer(FollowedLayer const&) = delete;
    FollowedLayer& operator=(FollowedLayer const&) = delete;

    // Null once a batch removed it.
    GR_Layer* Get() const
    {
        // The listener exists only for a non-null layer, so the null test has to come first.
        if (!m_layer || m_listener->m_lastEvent.type == GR_DrawingAccess::Event::Erase)
            return nullptr;
        return m_layer->GetLayerNode() ? m_layer : nullptr;
    }

private:
    GR_DrawingAccess& m_access;
    GR_Layer* m_layer;
    std::unique_ptr<GR_DrawingAccess::GR_LayerListener> m_listener;
};

// The colour a band set is derived from: the entry's own colour, or the one
// a corrected colour corrects. Null (with its palette) for a texture or a
// colour that cannot be found.
CM_Color* BaseColour(CM_PaletteList& palettes, CM_ColorId_t const& id, CM_Palette*& palette)
{
    palette = palettes.GetPaletteForColor(id);
    CM_BaseColorObj* entry = palette ? palette->GetColor(id) : nullptr;
    if (entry && entry->IsCorrection()) {
        bool viaScene = false;
        CM_StyleId style(0);
        CM_Color* original = static_cast<CM_CorrectedColor*>(entry)->GetOriginalColor(viaScene, style);
        // A stand-in for a lost source is not the zone's colour.
        if (!original || viaScene)
            return nullptr;
        // The palette handed back must be the one that holds the original colour, because
        // SoftenEntry adds the new corrections to it.
        palette = palettes.GetPaletteForColor(original->m_id);
        entry = palette ? original : nullptr;
    }
    if (!entry || entry->GetKindOfColor() == CM_BaseColorObj::kTexture)
        return nullptr;
    return dynamic_cast<CM_Color*>(entry);
}

// False for a colour that no palette holds, so only a known texture keeps its zone out of the
// softened set.
bool IsTexture(CM_PaletteList const& palettes, CM_ColorId_t const& id)
{
    CM_Palette* palette = palettes.GetPaletteForColor(id);
    CM_BaseColorObj const* entry = palette ? palette->GetColor(id) : nullptr;
    return entry && entry->GetKindOfColor() == CM_BaseColorObj::kTexture;
}

// One run of the command once something was recorded.
class SofteningRun
{
public:
    SofteningRun(DT_VectorToolContext& context, CGraphicOps const& view, CM_PaletteList& palettes, int number,
                 int width)
        : m_context(context), m_access(context.GetCurrentDrawingAccess()), m_palettes(palettes),
          m_scene(view.GetSceneId()), m_units(GR_PencilToBrush::DrawingUnitOps(view)), m_number(number),
          m_width(width)
    {
    }

    // Bands for every recorded entry; false when cancelled (and undone).
    bool Run(DT_EdgeSoftener::RecordedStrokes const& recorded,
             std::map<UT_NodePosition, GR_Layer*> const& layers, SoftenedZones const& softened,
             GR_Box2d const& box, std::vector<GR_Layer*>& created);
    bool TextureWarning() const { return m_textureWarning; }

private:
    void SoftenEntry(GR_Layer* zoneLayer, FollowedLayer const* previousBand,
                     std::unique_ptr<FollowedLayer>& band, CM_ColorId_t const& colourId,
                     DT_EdgeSoftener::StrokeInfoList const& strokes);
    // The corrected colour of the factor, added to the palette (undoably)
    // the first time it is asked for.
    CM_ColorId_t Correction(CM_Color& colour, CM_Palette& palette, float factor);
    // Draws and traces band i into the band layer; true when anything was drawn.
    bool Band(int i, CM_ColorId_t const& correction, DT_EdgeSoftener::StrokeInfoList const& strokes,
              GR_Layer& band);
    // Closes the open batch and opens another, so a batch is open again on return. Run opens the
    // first one and closes the last.
    void NextBatch()
    {
        m_access.EndOperations(true);
        m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    }
    bool Cancelled() { return m_progress && m_progress->Cancelled(); }

    DT_VectorToolContext& m_context;
    GR_DrawingAccess& m_access;
    CM_PaletteList& m_palettes;
    AS_DopeSheetId m_scene;
    CGraphicOps const m_units;
    int m_number;
    int m_width;
    UT_Rect m_rect;
    VS_Matrix m_toBitmap, m_fromBitmap;
    std::unique_ptr<CGraphicOps> m_canvasOps;
    std::unique_ptr<BM_PixelMap<BM_Pixel2>> m_work;
    std::unique_ptr<GUT_ProgressWnd> m_progress;
    GR_LayerRenderer m_renderer;
    CM_ColorId_t m_lastPalette;
    bool m_textureWarning = false;
};

CM_ColorId_t SofteningRun::Correction(CM_Color& colour, CM_Palette& palette, float factor)
{
    CM_ColorId_t id;
    // A remembered id counts only while the palette still holds its colour. Otherwise a new
    // correction is made, and its id replaces the old one under the same factor.
    if (colour.FindCorrection(factor, id) && palette.GetColor(id))
        return id;
    auto* correction =
        new CM_CorrectedColor(1.0, 1.0, 1.0, factor, palette.GetCurrentStyleId(), &m_palettes, colour.m_id);
    id = correction->m_id;
    palette.AddColor(correction);
    colour.GetCorrections()[factor] = id;
    // This step is added while the mark opened in Run is still open, so it is closed or reverted
    // together with the drawing's changes.
    if (UT_UndoRedoManager* undo = m_context.GetUndoRedoManager())
        undo->AddUndo(new CUI_RemoveCorrectionColorCommand(&m_palettes, palette.GetId(), id, m_scene, false),
                      UT_String("Add Color"));
    return id;
}

bool SofteningRun::Band(int i, CM_ColorId_t const& correction, DT_EdgeSoftener::StrokeInfoList const& strokes,
                        GR_Layer& band)
{
    VS_VectorizationCanvas& canvas = m_context.GetVectCanvas();
    CGraphicOps& ops = *m_canvasOps;
    CColorList colours;
    // The former transform is kept and put back after the drawing, ahead of the returns that
    // follow. Until then the colour list takes its place, and the same list is handed to the
    // vectoriser below.
    GR_GraphicOpsColorTransform* const transform = ops.SetColorTransform(&colours);
    canvas.SetBackground(VS_RGBA(0, 0, 0, 0));
    VS_RGBA const shown = ops.ApplyColor(correction);
    ops.GetVisualBuilder()->AddColor(shown);
    bool drawn = false;
    UT_SharedPtr<GR_Color> fill;
    if (canvas.BeginDraw(false, true, false)) {
        // The line grows by twice the step for each band: with 3 bands and a step of 4 the widths
        // are 24, 16 and 8 as i runs from 3 down to 1.
        const int lineWidth = 2 * i * m_width;
        for (DT_EdgeSoftener::StrokeInfo const& info : strokes) {
            // A stroke with paint on both sides gets no band. When the whole list is like that,
            // nothing is drawn and the result is false, so the caller neither ends a batch nor
            // advances the progress.
            if (!info.m_outer)
                continue;
            m_renderer.DrawBezierPath(ops, info.m_path, shown, false, static_cast<float>(lineWidth), 1.0f);
            // A zone's colour placed by a matrix keeps that placement.
            UT_SharedPtr<GR_Color> const& zone = info.m_colors[0] ? info.m_colors[0] : info.m_colors[1];
            fill = zone && zone->IsMatrixInitialized() ? GR_Color::CreateWith(correction, info.m_matrix)
                                                       : GR_Color::CreateWith(correction);
            drawn = true;
        }
        canvas.EndDraw(false);
    }
    ops.SetColorTransform(transform);
    if (!drawn)
        return false;

    BM_PixelMap<BM_Pixel1>& bitmap = canvas.GetBitmap();
    // Still true, as strokes were drawn: the result tells the caller to count the band, not that
    // outlines were inserted. The path limit case below returns the same.
    if (bitmap.GetWidth() == 0)
        return true;
    std::vector<GR_StrokeData*> traced, outlines;
    try {
        GR_Bitmap2Vector<BM_Pixel1>(bitmap, *m_work, m_rect).Vectorize(traced, colours);
        DT_BrushTool::ProcessVectorizedStrokes(outlines, traced, m_fromBitmap, ops, 5.0);
    } catch (GR_PathLimitError const&) {
        // An outline too long for a path: this band is left out.
        for (GR_StrokeData* stroke : traced)
            delete stroke;
        for (GR_StrokeData* stroke : outlines)
            delete stroke;
        return true;
    }
    for (GR_StrokeData* outline : outlines) {
        // Only sides that the tracing coloured take the corrected colour; an empty side stays
        // empty, which keeps the band's outside unpainted.
        for (UT_SharedPtr<GR_Color>& side : outline->m_colors)
            if (side)
                side = fill;
        m_access.Insert(*outline, &band);
        delete outline;
    }
    return true;
}

void SofteningRun::SoftenEntry(GR_Layer* zoneLayer, FollowedLayer const* previousBand,
                               std::unique_ptr<FollowedLayer>& band, CM_ColorId_t const& colourId,
                               DT_EdgeSoftener::StrokeInfoList const& strokes)
{
    CM_Palette* palette = nullptr;
    CM_Color* colour = BaseColour(m_palettes, colourId, palette);
    if (!colour || !palette) {
        // Returns before a layer is made, so band stays null and Run keeps the earlier band layer
        // as the previous one for the next colour.
        m_textureWarning = true;
        return;
    }
    // Directly under the zone's layer; once that is gone (its only strokes
    // were the zone's), where it was: above the band layer made for it before.
    GR_Layer* previous = previousBand ? previousBand->Get() : nullptr;
    GR_Layer* created = zoneLayer  ? m_access.CreateLayerUnder(GR_Layer::Brush, zoneLayer->GetLayerNode())
                        : previous ? m_access.CreateLayerAbove(GR_Layer::Brush, previous->GetLayerNode())
                                   : m_access.CreateLayerAbove(GR_Layer::Brush, nullptr);
    band = std::make_unique<FollowedLayer>(m_access, created);
    m_lastPalette = palette->GetId();

    // The widest band goes in first and the narrower, more opaque ones follow in the same layer. A
    // cancel is noticed between bands, never within one.
    for (int i = m_number; i >= 1 && !Cancelled(); --i) {
        // Asked for again on each pass, since the batch ended after the previous band may have
        // removed the layer.
        GR_Layer* target = band->Get();
        if (!target)
            break;
        const float factor = DT_EdgeSoftener::OpacityFactor(i, m_number);
        const CM_ColorId_t correction = Correction(*colour, *palette, factor);
        if (Band(i, correction, strokes, *target)) {
            NextBatch();
            m_progress->NextStep();
        }
    }
    GR_Layer* target = band->Get();
    if (!target || Cancelled())
        return;
    // The zone itself, its colour on its side, over its bands.
    for (DT_EdgeSoftener::StrokeInfo const& info : strokes)
        m_access.Insert(info, target);
    NextBatch();
}

bool SofteningRun::Run(DT_EdgeSoftener::RecordedStrokes const& recorded,
                       std::map<UT_NodePosition, GR_Layer*> const& layers, SoftenedZones const& softened,
                       GR_Box2d const& box, std::vector<GR_Layer*>& created)
{
    GR_VectorDrawingObj* drawing = m_access.GetCurrentDrawing();
    // One frame serves the whole run: the box covers the recorded strokes with their margins, and
    // the two matrices made from it here are used for drawing and tracing each band.
    m_rect = box.GetIntegerRect();
    DT_BrushTool::CalculateTransformationMatrix(m_rect, m_toBitmap, m_fromBitmap);
    m_canvasOps = std::make_unique<CGraphicOps>(
        DT_BrushTool::GetAppropriatelyScaledGraphicOps(m_context.GetVectCanvas(), m_units, m_toBitmap));
    m_work = std::make_unique<BM_PixelMap<BM_Pixel2>>(DT_BrushTool::kBitmapSide, DT_BrushTool::kBitmapSide);

    UT_UndoRedoManager* undo = m_context.GetUndoRedoManager();
    if (undo)
        undo->OpenUndoMark();
    m_context.BeginUndo(SoftenLabel());
    DT_DrawingSelection::ChangeListener changes;
    m_access.AddListener(&changes);

    unsigned entries = 0;
    for (auto const& [position, colours] : recorded)
        entries += static_cast<unsigned>(colours.size());
    m_progress = std::make_unique<GUT_ProgressWnd>(GUT_MainWindow::Get(), "Soften Edges Progress", true);
    m_progress->SetMsg(SoftenLabel());
    // One step for each band of each entry and one for the end: 3 bands and 2 entries give 7.
    // Textured entries and bands with nothing drawn do not advance it.
    m_progress->SetRange(0, static_cast<unsigned>(m_number) * entries + 1, 1);
    m_progress->Show();

    m_access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
    // The fills go before any band is made, in the batch opened just above. That batch is still
    // open when the zone layers begin to be followed below, so a removal at its end is noticed.
    for (auto const& [layer, sets] : softened)
        DT_SelectionManipulator::DeleteSelection(m_access, sets);

    {
        std::map<GR_Layer*, std::unique_ptr<FollowedLayer>> zoneLayers;
        for (auto const& [position, layer] : layers)
            zoneLayers[layer] = std::make_unique<FollowedLayer>(m_access, layer);
        for (auto const& [position, colours] : recorded) {
            auto const found = layers.find(position);
            FollowedLayer const* zone = found != layers.end() ? zoneLayers[found->second].get() : nullptr;
            // Starts empty for each position, so a band layer made for one layer's zones never
            // serves as the place for another's.
            std::unique_ptr<FollowedLayer> previous;
            for (auto const& [colourId, strokes] : colours) {
                // Leaves only the inner loop; the remaining positions then stop here at once, and
                // the clean-up below still runs.
                if (Cancelled())
                    break;
                std::unique_ptr<FollowedLayer> band;
                SoftenEntry(zone ? zone->Get() : nullptr, previous.get(), band, colourId, strokes);
                if (band)
                    previous = std::move(band);
            }
        }
    }
    m_access.EndOperations(true);
    // Read after the last batch has ended and before the listener is removed, so that layers made
    // in any of the batches are included.
    changes.GetAllNewLayers(*drawing, created);
    m_access.RemoveListener(&changes);
    m_context.EndUndo();
    m_work.reset();

    // Taken once, before the progress window is destroyed, because Cancelled answers false without
    // a window. A cancel after the last band still takes the whole run back.
    const bool cancelled = Cancelled();
    if (cancelled) {
        created.clear();
        // Taken back without a step to redo: the user chose not to have it.
        if (undo)
            undo->RevertUndoMark();
    } else {
        m_progress->NextStep();
        if (undo) {
            auto update = std::make_unique<CUI_UpdatePalettesCommand>(&m_palettes, m_lastPalette, m_scene);
            // The count shows whether closing the mark added a step. If it did, the step owns the
            // command and the pointer lets go; if not, the command is freed at the end of this
            // block.
            const std::size_t before = undo->GetUndoCount();
            undo->CloseUndoMark(SoftenLabel(), update.get());
            if (undo->GetUndoCount() != before)
                update.release(); // the step took it
        }
    }
    m_progress.reset();
    return !cancelled;
}

} // namespace

float DT_EdgeSoftener::OpacityFactor(int band, int number)
{
    // With 3 bands the factors are 0.25, 0.5 and 0.75 from the widest to the narrowest. With 2
    // bands, 1/3 and 2/3 become 0.33 and 0.66. The widest of 100 bands gets 0, as 1/101 is less
    // than a hundredth. Equal factors for one colour share a corrected colour through Correction.
    const auto t = static_cast<float>((1.0 / (number + 1)) * (number - band + 1));
    const float percent = 100.0f * t;
    return std::trunc(percent) / 100.0f;
}

bool DT_EdgeSoftener::AddContour(GR_Contour* contour, GR_Box2d& box, RecordedStrokes& recorded,
                                 DT_DrawingSelection const& zones, bool& nothingRecorded, int number,
                                 int width)
{
    if (!contour)
        return false;
    bool added = false;
    // Wider than the widest line: with 3 bands and a step of 4 the margin is 32, against a line
    // width of 24.
    const double margin = static_cast<double>((2 * number + 2) * width);
    contour->ForEachEnd([&](GR_StrokeAccess const& end) {
        GR_VectorStroke* stroke = end.GetStroke();
        if (!stroke || !stroke->GetLayer() || !zones.IsInSelection(stroke))
            return;
        GR_StrokeData data;
        // Works on a copy, so clearing a side below leaves the drawing's own stroke as it is.
        stroke->GetStrokeData(data);
        // The walk passes the zone on the stroke's second side from its tail.
        const int side = end.GetExtremity() == GR_StrokeAccess::Tail ? 1 : 0;
        UT_SharedPtr<GR_Color> const colour = data.m_colors[side];
        if (!colour)
            return;
        // Must be worked out before the next line clears the far side; afterwards each stroke
        // would look as if it faced unpainted space.
        const bool outer = !data.m_colors[1 - side];
        data.m_colors[1 - side] = UT_SharedPtr<GR_Color>();
        recorded[UT_NodePosition(stroke->GetLayer()->GetLayerNode())][colour->GetColorID()].emplace_back(
            data, outer, colour->GetMatrix());
        GR_Box2d strokeBox = stroke->GetBox();
        strokeBox.Enlarge(margin);
        box.Add(strokeBox);
        // Shared by all calls of one command and only ever set to false, whereas added speaks for
        // this contour alone.
        nothingRecorded = false;
        added = true;
    });
    return added;
}

void DT_EdgeSoftener::SoftenEdges(DT_ToolContext& toolContext, int number, int width)
{
    auto* context = dynamic_cast<DT_VectorToolContext*>(&toolContext);
    CGraphicOps* view = toolContext.GetGrOps();
    if (!context || !view || !view->GetPalettes() || number < 1 || width < 1)
        return;
    DT_Selection& shared = context->GetSelection();
    DT_DrawingSelection& selection = shared.GetPaintedZoneSelection();
    if (selection.IsEmpty())
        return;
    GR_DrawingAccess& access = context->GetCurrentDrawingAccess();
    GR_VectorDrawingObj* drawing = access.GetCurrentDrawing();
    if (!drawing)
        return;
    // The palettes gain the corrected colours.
    auto& palettes = const_cast<CM_PaletteList&>(*view->GetPalettes());

    RecordedStrokes recorded;
    GR_Box2d box;
    bool nothingRecorded = true;
    SoftenedZones softened;
    std::map<UT_NodePosition, GR_Layer*> layers;
    for (GR_LayerNode* node = drawing->GetBottomLayerNode(); node; node = node->GetNextLayerNode()) {
        GR_Layer* layer = node->GetLayer();
        if (!layer)
            continue;
        for (auto it = layer->GetContourBegin(); it != layer->GetContourEnd(); ++it) {
            GR_Contour* contour = *it;
            UT_SharedPtr<GR_Color> const& inside = contour->GetInsideColor();
            // Outline contours are passed over here and reached below through the zone that
            // contains them. Unpainted contours and colours without a palette are left alone.
            if (contour->IsOutlineContour() || !inside || !palettes.GetPaletteForColor(inside->GetColorID()))
                continue;
            GR_SolidContourData zone(contour, layer);
            // A zone not selected is left alone, the boundaries of its holes
            // too: softening around a selected island would strip the
            // surrounding zone's fill.
            if (!selection.IsInSelection(&zone))
                continue;
            // AddContour comes first because it does the recording. A textured zone is therefore
            // recorded, which lets SoftenEntry raise the warning, but it stays out of softened and
            // keeps its fill.
            if (AddContour(contour, box, recorded, selection, nothingRecorded, number, width) &&
                !IsTexture(palettes, inside->GetColorID()))
                softened[layer].first.insert(contour);
            for (GR_Component const* child : contour->GetChildren()) {
                GR_Contour* outline = child ? child->GetOutlineContour() : nullptr;
                if (!outline || !outline->GetInsideColor())
                    continue;
                if (AddContour(outline, box, recorded, selection, nothingRecorded, number, width) &&
                    !IsTexture(palettes, outline->GetInsideColor()->GetColorID()))
                    softened[layer].first.insert(outline);
            }
        }
        layers[UT_NodePosition(node)] = layer;
    }
    // Nothing has been changed up to here, so leaving now creates no undo step and adds no colour.
    if (nothingRecorded)
        return;
    // Keeps only the layers with recorded strokes, since Run follows each one that is left.
    // Erasing returns the next iterator, which keeps the loop valid.
    for (auto it = layers.begin(); it != layers.end();)
        it = recorded.count(it->first) ? std::next(it) : layers.erase(it);

    // The selection as it was, read back through the new layers' moves.
    DB_MemFile backup;
    bool stored = false;
    {
        // This store ends with its scope, before the backup is reset and read through a second
        // one.
        CPersistentStore store(&backup, true);
        stored = selection.Store(toolContext, store);
    }
    DT_DrawingSelection::ChangeListener changes;
    access.AddListener(&changes);
    SofteningRun run(*context, *view, palettes, number, width);
    std::vector<GR_Layer*> created;
    const bool done = run.Run(recorded, layers, softened, box, created);
    access.RemoveListener(&changes);

    selection.Clear();
    if (stored) {
        try {
            backup.Reset();
            CPersistentStore store(&backup, true);
            // After a cancelled run the drawing is back as it was, so the stored selection is read
            // without the listener's changes.
            selection.Restore(toolContext, store, done ? &changes : nullptr);
        } catch (DB_Exception const&) {
            // What cannot be found again is only left unselected.
            selection.Clear();
        }
    }
    // The list is empty after a cancel, so only the restored selection remains. Otherwise the new
    // band layers join it, and the backup below is taken from the final selection.
    for (GR_Layer* layer : created)
        selection.AddToSelection(*layer);
    shared.Backup(toolContext);
    if (CCanvas* canvas = toolContext.GetCanvas())
        canvas->Invalidate();
    // Shown once at the end, however many entries were left out.
    if (run.TextureWarning())
        UT_AnnoyingInfoMessage("IDS_DT_SOFTEN_TEXTURE_WARNING\0DT_Strings");
}
