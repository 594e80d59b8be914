/*
 * Builds vector drawings from the calls of an import plug-in, then places them in the project's
 * cells. A page is opened with BeginDrawing, strokes go into layers of the current drawing inside
 * a batch of operations, and EndDrawing or EndLayer files the result under the page. Colours, line
 * style and path gather in m_strokeData, which the next inserted stroke uses. InsertDrawings
 * spreads the pages over successive frames and gives separate layers their own levels, through
 * commands that can be undone. The handles given to the plug-in are plain addresses of the objects
 * behind them.
 */
#include "IM_DrawingFactoryImpl.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "CM_BaseColorObj.h"
#include "CM_PaletteList.h"
#include "DC_Command.h"
#include "DC_CreateCellsCommand.h"
#include "DC_CreateLevelCommand.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_RenameLevelCommand.h"
#include "DD_DropMode.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "IM_FrameworkImpl.h"
#include "IM_PaletteManagerImpl.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The SDK types are just opaque names for the real objects, so these casts involve no table and no
// check. A handle is good for as long as its object lives.
GR_Layer* AsLayer(SDK_LayerID* layer)
{
    return reinterpret_cast<GR_Layer*>(layer);
}

GR_VectorStroke* AsStroke(SDK_StrokeID* stroke)
{
    return reinterpret_cast<GR_VectorStroke*>(stroke);
}

SDK_ShaderID* AsShader(GR_Color* color)
{
    return reinterpret_cast<SDK_ShaderID*>(color);
}

// The four linear parts come first, in the order m00, m01, m10, m11, then the translation.
GR_Matrix2x3 MatrixOf(const SDK_Matrix2x3& m)
{
    GR_Matrix2x3 matrix;
    matrix.m00 = m.m[0];
    matrix.m01 = m.m[1];
    matrix.m10 = m.m[2];
    matrix.m11 = m.m[3];
    matrix.tx = m.m[4];
    matrix.ty = m.m[5];
    return matrix;
}

AS_DopeSheetId FactorySceneOf(CAnimationSetObj* project)
{
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

// Stays in the same column and shrinks the selection to the single cell, so that selection and
// current position agree.
void MoveIteratorTo(AS_CellIterator& cell, int frame)
{
    const AS_COVisIdx column = cell.GetCurrentPos().GetVisIdx();
    cell.SetSelection(frame, column, frame, column);
    cell.SetCurrentPos(frame, column);
}

UT_String DrawingImportLabel()
{
    return UT_String("Import Drawing");
}

} // namespace

IM_DrawingFactoryImpl::IM_DrawingFactoryImpl(bool multiLayer, UT_Progress* progress)
    : m_ops(std::make_unique<CGraphicOps>(CGraphicOps::DefaultRenderer())),
      m_access(std::make_unique<GR_DrawingAccess>()), m_progress(progress), m_multiLayer(multiLayer)
{
}

// The batch is closed before its drawing goes, and the access object is detached before the
// drawing it points to is deleted. Drawings already filed under pages are freed here too.
IM_DrawingFactoryImpl::~IM_DrawingFactoryImpl()
{
    if (m_access && m_access->IsBatchOpen())
        m_access->EndOperations(false);
    for (PageEntries& page : m_pages)
        for (auto& entry : page)
            delete entry.second;
    m_access->SetCurrentDrawing(nullptr);
    delete m_drawing;
}

// A drawing still in progress is thrown away, together with its open batch, which is ended with
// false because its strokes are not wanted. The palettes and the scene are fetched again for each
// drawing, so it follows the project that is current now.
void IM_DrawingFactoryImpl::StartDrawing()
{
    if (m_access->IsBatchOpen())
        m_access->EndOperations(false);
    m_access->SetCurrentDrawing(nullptr);
    delete m_drawing;
    IM_FrameworkImpl& framework = IM_FrameworkImpl::GetInstance();
    m_ops->AttachPalettes(framework.GetPaletteList(), FactorySceneOf(framework.GetProject()));
    m_access->SetGrOps(m_ops.get());
    m_drawing = new GR_VectorDrawingObj();
    m_access->SetCurrentDrawing(m_drawing);
}

void IM_DrawingFactoryImpl::BeginDrawing()
{
    ++m_pageCount;
    m_pages.emplace_back();
    StartDrawing();
}

// Files the current drawing under the last page, or deletes it when it has no layers. Either way
// m_drawing ends up null, so a second end call does nothing. That is how EndDrawing after a final
// EndLayer adds no extra entry to the page. The flag whole later decides whether the drawing goes
// into the existing level or into one of its own.
void IM_DrawingFactoryImpl::EndCurrent(const unsigned short* name, bool whole)
{
    if (!m_drawing)
        return;
    // A batch the importer left open is closed so its strokes land.
    if (m_access->IsBatchOpen())
        m_access->EndOperations(true);
    m_access->SetCurrentDrawing(nullptr);
    if (m_drawing->GetLayerCount() > 0 && !m_pages.empty())
        m_pages.back().emplace_back(SLayerInfo{name ? UT_String(name) : UT_String(), whole}, m_drawing);
    else
        delete m_drawing;
    m_drawing = nullptr;
}

void IM_DrawingFactoryImpl::EndDrawing(const unsigned short* name)
{
    EndCurrent(name, true);
}

// Layers need a page to be filed under, so nothing happens before BeginDrawing. The new drawing
// replaces the one in progress. Without multi-layer import both layer calls are ignored and the
// strokes gather in the page's single drawing.
void IM_DrawingFactoryImpl::BeginLayer()
{
    if (!m_multiLayer || m_pages.empty())
        return;
    StartDrawing();
}

void IM_DrawingFactoryImpl::EndLayer(const unsigned short* name)
{
    if (!m_multiLayer)
        return;
    EndCurrent(name, false);
}

void IM_DrawingFactoryImpl::SetSideColor(StrokeSide side, UT_SharedPtr<GR_Color> color)
{
    m_strokeData.m_colors[side == kSide1 ? 1 : 0] = std::move(color);
}

// A handle that leads to no palette entry clears the side, so the next stroke has no colour there.
// The gradient and texture forms do the same, and also store the matrix that places the fill.
void IM_DrawingFactoryImpl::SetCurrentColor(StrokeSide side, const SDK_ColorID* color)
{
    const CM_BaseColorObj* entry = IM_PaletteManagerImpl::ToColor(color);
    SetSideColor(side, entry ? UT_SharedPtr<GR_Color>(new GR_Color(entry)) : nullptr);
}

void IM_DrawingFactoryImpl::SetCurrentColor(StrokeSide side, const SDK_GradientID* gradient,
                                            const SDK_Matrix2x3& matrix)
{
    const CM_BaseColorObj* entry = IM_PaletteManagerImpl::ToColor(gradient);
    SetSideColor(side, entry ? UT_SharedPtr<GR_Color>(new GR_Color(entry->m_id, MatrixOf(matrix))) : nullptr);
}

void IM_DrawingFactoryImpl::SetCurrentColor(StrokeSide side, const SDK_TextureID* texture,
                                            const SDK_Matrix2x3& matrix)
{
    const CM_BaseColorObj* entry = IM_PaletteManagerImpl::ToColor(texture);
    SetSideColor(side, entry ? UT_SharedPtr<GR_Color>(new GR_Color(entry->m_id, MatrixOf(matrix))) : nullptr);
}

void IM_DrawingFactoryImpl::SetCurrentStrokeStyle(StrokeStyle style)
{
    // Values outside the known line types are ignored and the previous type stays.
    if (style >= GR_LineStyle::NoLine && style <= GR_LineStyle::ThickLine)
        m_strokeData.m_lineStyle.SetLineType(static_cast<GR_LineStyle::LineType>(style));
}

void IM_DrawingFactoryImpl::SetCurrentStrokeColor(const SDK_ColorID* color)
{
    const CM_BaseColorObj* entry = IM_PaletteManagerImpl::ToColor(color);
    m_strokeData.m_lineStyle.SetColorID(entry ? entry->m_id : CM_PaletteList::kNoColorId);
}

void IM_DrawingFactoryImpl::SetCurrentStrokeWidth(float width)
{
    // An infinite or undefined width becomes 0; other values, negative ones included, pass
    // unchanged.
    m_strokeData.m_lineStyle.SetThickness(std::isfinite(width) ? width : 0.0f);
}

// Compares addresses without reading through the handle, so a layer of an earlier, deleted drawing
// can be refused. Layers are searched one by one.
bool IM_DrawingFactoryImpl::OwnsLayer(SDK_LayerID* layer) const
{
    if (!layer || !m_drawing)
        return false;
    for (unsigned int k = 0; k < m_drawing->GetLayerCount(); ++k)
        if (m_drawing->GetLayerAt(k) == AsLayer(layer))
            return true;
    return false;
}

// Strokes are accepted just between beginOperations and endOperations. The same current settings
// serve the next stroke unless they are changed.
SDK_StrokeID* IM_DrawingFactoryImpl::InsertStroke(SDK_LayerID* layer)
{
    if (!OwnsLayer(layer) || !m_access->IsBatchOpen())
        return nullptr;
    return reinterpret_cast<SDK_StrokeID*>(m_access->Insert(m_strokeData, AsLayer(layer)));
}

// Each start is the index of a point on the curve, the points between two starts are control
// points, and the last start names the end point. With count 3 and starts 0, 3, 4, points 0, 3 and
// 4 are on the curve and 1 and 2 are controls. The points array must reach the last start, here 5
// entries. The path replaces the current one and remains there after the insert.
SDK_StrokeID* IM_DrawingFactoryImpl::AddStroke(SDK_LayerID* layer, int count, const int* starts,
                                               SDK_Point* points)
{
    if (count < 2 || !starts || !points || !OwnsLayer(layer) || !m_access->IsBatchOpen())
        return nullptr;
    // Indexes must run forward; a plug-in's arrays are not trusted further.
    for (int k = 0; k < count; ++k)
        if (starts[k] < 0 || (k > 0 && starts[k] < starts[k - 1]))
            return nullptr;
    m_strokeData.m_path.Clear();
    // Two equal starts make an empty piece that adds no points. The end point belongs to no piece,
    // so it is appended after the loop.
    for (int k = 0; k + 1 < count; ++k)
        for (int p = starts[k]; p < starts[k + 1]; ++p)
            m_strokeData.m_path.Append(GR_Point2d(points[p].x, points[p].y), p == starts[k]);
    const SDK_Point& last = points[starts[count - 1]];
    m_strokeData.m_path.Append(GR_Point2d(last.x, last.y), true);
    return InsertStroke(layer);
}

SDK_StrokeID* IM_DrawingFactoryImpl::copyStroke(SDK_LayerID* layer, SDK_StrokeID* stroke)
{
    if (!layer || !stroke || !OwnsLayer(layer) || !m_access->IsBatchOpen())
        return nullptr;
    return reinterpret_cast<SDK_StrokeID*>(m_access->Copy(AsStroke(stroke), AsLayer(layer)));
}

int IM_DrawingFactoryImpl::getLayerType(SDK_LayerID* layer)
{
    return layer ? static_cast<int>(AsLayer(layer)->GetLayerType()) : 0;
}

// Batches do not nest: a second begin is ignored, and the first endOperations closes the batch.
void IM_DrawingFactoryImpl::beginOperations()
{
    if (m_drawing && !m_access->IsBatchOpen())
        m_access->BeginOperations(GR_DrawingAccess::TopologicalLastVote);
}

void IM_DrawingFactoryImpl::endOperations()
{
    if (m_drawing && m_access->IsBatchOpen())
        m_access->EndOperations(true);
}

// The null reference layer is passed on as it is. The returned layer belongs to the current
// drawing and is valid for the stroke calls until that drawing ends.
SDK_LayerID* IM_DrawingFactoryImpl::createLayerAbove(int layerType)
{
    if (!m_drawing)
        return nullptr;
    return reinterpret_cast<SDK_LayerID*>(
        m_access->CreateLayerAbove(static_cast<GR_Layer::LayerType>(layerType), nullptr));
}

SDK_LayerID* IM_DrawingFactoryImpl::getDrawingLayer(int index)
{
    if (!m_drawing || index < 0 || static_cast<unsigned int>(index) >= m_drawing->GetLayerCount())
        return nullptr;
    return reinterpret_cast<SDK_LayerID*>(m_drawing->GetLayerAt(static_cast<unsigned int>(index)));
}

int IM_DrawingFactoryImpl::getNumLayer()
{
    return m_drawing ? static_cast<int>(m_drawing->GetLayerCount()) : 0;
}

SDK_StrokeID* IM_DrawingFactoryImpl::getFirstStroke(SDK_LayerID* layer)
{
    if (!OwnsLayer(layer) || AsLayer(layer)->GetStrokes().empty())
        return nullptr;
    return reinterpret_cast<SDK_StrokeID*>(*AsLayer(layer)->GetStrokes().begin());
}

// Finds the stroke again from the front each time, so walking a whole layer takes time that grows
// with the square of its length. A stroke that is not in the layer gives null, as the last one
// does.
SDK_StrokeID* IM_DrawingFactoryImpl::getNextStroke(SDK_LayerID* layer, SDK_StrokeID* stroke)
{
    if (!OwnsLayer(layer) || !stroke)
        return nullptr;
    auto& strokes = AsLayer(layer)->GetStrokes();
    for (auto it = strokes.begin(); it != strokes.end(); ++it)
        if (*it == AsStroke(stroke)) {
            ++it;
            return it == strokes.end() ? nullptr : reinterpret_cast<SDK_StrokeID*>(*it);
        }
    return nullptr;
}

// The plug-in gets a bare address, so m_shaders keeps a reference that holds the shader alive
// after this call. Without a colour a null is stored and returned.
SDK_ShaderID* IM_DrawingFactoryImpl::createShaderWith(const CM_BaseColorObj* color,
                                                      const GR_Matrix2x3& matrix)
{
    UT_SharedPtr<GR_Color> shader = color ? GR_Color::CreateWith(color->m_id, matrix) : nullptr;
    m_shaders.push_back(shader);
    return AsShader(shader.get());
}

SDK_ShaderID* IM_DrawingFactoryImpl::createShaderWith(const SDK_ColorID* color)
{
    return createShaderWith(IM_PaletteManagerImpl::ToColor(color), GR_Matrix2x3());
}

SDK_ShaderID* IM_DrawingFactoryImpl::createShaderWith(const SDK_GradientID* gradient,
                                                      const SDK_Matrix2x3& matrix)
{
    return createShaderWith(IM_PaletteManagerImpl::ToColor(gradient), MatrixOf(matrix));
}

SDK_ShaderID* IM_DrawingFactoryImpl::createShaderWith(const SDK_TextureID* texture,
                                                      const SDK_Matrix2x3& matrix)
{
    return createShaderWith(IM_PaletteManagerImpl::ToColor(texture), MatrixOf(matrix));
}

// Refers to the reserved eraser id instead of a palette entry, so it needs no colour from the
// plug-in.
SDK_ShaderID* IM_DrawingFactoryImpl::createEraser()
{
    UT_SharedPtr<GR_Color> shader(new GR_Color(CM_PaletteList::kEraserColorId));
    m_shaders.push_back(shader);
    return AsShader(shader.get());
}

SDK_ShaderID* IM_DrawingFactoryImpl::createClipShader()
{
    UT_SharedPtr<GR_Color> shader(new GR_Color(CM_PaletteList::kDefaultColorId));
    m_shaders.push_back(shader);
    return AsShader(shader.get());
}

SDK_Framework* IM_DrawingFactoryImpl::GetFramework()
{
    return &IM_FrameworkImpl::GetInstance();
}

bool IM_DrawingFactoryImpl::CancelImport()
{
    if (!m_progress)
        return false;
    // Pending events are handled before the question, so that a cancel waiting among them can
    // count at once. Without a progress object an import is never cancelled.
    m_progress->PeekAndPump();
    return m_progress->Cancelled();
}

SDK_box IM_DrawingFactoryImpl::getModelBox()
{
    if (!m_drawing)
        return SDK_box();
    const GR_Box2d box = m_drawing->GetWorldBBox();
    return SDK_box(box.IsEmpty(), box.GetMin().x, box.GetMin().y, box.GetMax().x, box.GetMax().y);
}

// Replaces the whole line style: the stroke gets colour id 0 and thickness 1, whatever the current
// stroke colour and width are.
void IM_DrawingFactoryImpl::changeLineStyle(SDK_StrokeID* stroke, StrokeStyle style)
{
    if (!stroke || !m_drawing || style < GR_LineStyle::NoLine || style > GR_LineStyle::ThickLine)
        return;
    m_access->SetLineStyle(AsStroke(stroke),
                           GR_LineStyle(static_cast<GR_LineStyle::LineType>(style), CM_ColorId_t(0), 1.0f));
}

void IM_DrawingFactoryImpl::setShader(SDK_StrokeID* stroke, StrokeSide side, SDK_ShaderID* shader)
{
    if (!stroke || !m_drawing)
        return;
    m_access->SetColor(AsStroke(stroke), UT_SharedPtr<GR_Color>(reinterpret_cast<GR_Color*>(shader)),
                       side == kSide1 ? GR_VectorStroke::Side1 : GR_VectorStroke::Side0);
}

// Gives out the address without adding a reference of its own, unlike the create calls; the result
// is null when the side has no colour.
SDK_ShaderID* IM_DrawingFactoryImpl::getCurrentColor(StrokeSide side)
{
    return AsShader(m_strokeData.m_colors[side == kSide0 ? 0 : 1].get());
}

void IM_DrawingFactoryImpl::setCurrentShader(StrokeSide side, SDK_ShaderID* shader)
{
    m_strokeData.m_colors[side == kSide0 ? 0 : 1] =
        UT_SharedPtr<GR_Color>(reinterpret_cast<GR_Color*>(shader));
}

void IM_DrawingFactoryImpl::getStrokeData(SDK_StrokeID* stroke)
{
    if (stroke)
        AsStroke(stroke)->GetStrokeData(m_strokeData);
}

// Just the path is emptied. Colours and line style stay for the next one.
void IM_DrawingFactoryImpl::clearStrokeData()
{
    m_strokeData.m_path.Clear();
}

void IM_DrawingFactoryImpl::AppendPoint(const SDK_Point& point, bool onCurve)
{
    m_strokeData.m_path.Append(GR_Point2d(point.x, point.y), onCurve);
}

// Returns true when it had to close the path, false when there was nothing to do. The end points
// are compared exactly, so a path from 0,0 to 0.001,0 still counts as open.
bool IM_DrawingFactoryImpl::closePath()
{
    GR_BezierPath2d& path = m_strokeData.m_path;
    if (path.GetNumPoints() < 2)
        return false;
    const GR_Point2d first = path.GetPoint(0);
    const GR_Point2d last = path.GetPoint(static_cast<unsigned int>(path.GetNumPoints() - 1));
    if (first.x == last.x && first.y == last.y)
        return false;
    path.ClosePath();
    return true;
}

bool IM_DrawingFactoryImpl::HasDrawings() const
{
    for (const PageEntries& page : m_pages)
        if (!page.empty())
            return true;
    return false;
}

// Creates a level and moves cell onto it, at the frame it had before. On failure cell is not moved
// by this method.
bool IM_DrawingFactoryImpl::AddVectorLevel(CAnimationSetObj* project, AS_CellIterator& cell,
                                           const UT_String& name, bool first)
{
    if (!project || !project->GetUndoRedoManager())
        return false;
    AS_COVisIdx position = cell.GetCurrentPos().GetVisIdx();
    // With nothing selected, the level goes to column index 0.
    if (AS_GlobalCellIteratorObservable.IsEmptySelection())
        position.index = 0;
    const int frame = cell.GetCurrentFrame();
    DC_CreateLevelCommand command(project, true, 1, name, AS_VECTOR_LEVEL, position, 1,
                                  FactorySceneOf(project), first);
    if (!DC_ExecuteAndAddUndo(command, *project->GetUndoRedoManager(),
                              UT_LoadString(UT_String("IDS_IM_ILLUSTRATOR_IMPORT"), "IM_Strings")))
        return false;
    // The command reports the new level through the global selection, so its column has to be read
    // after the command has run.
    const AS_COVisIdx created = AS_GlobalCellIteratorObservable.GetCurrentPos().GetVisIdx();
    cell.SetSelection(frame, created, frame, created);
    cell.SetCurrentPos(frame, created);
    return true;
}

// Takes over the drawing in every outcome: it either goes to the new cell or is deleted, so the
// caller must not use it after a failure.
void IM_DrawingFactoryImpl::InsertDrawingIntoCell(CAnimationSetObj* project, AS_CellIterator& cell,
                                                  GR_VectorDrawingObj* drawing, const UT_String& label)
{
    const UT_String stepLabel = label.empty() ? DrawingImportLabel() : label;
    UT_UndoRedoManager* undo = project ? project->GetUndoRedoManager() : nullptr;
    if (!undo || !drawing) {
        delete drawing;
        return;
    }
    DD_DropMode options;
    options.m_pasteMode = DD_DropMode::kInsert;
    options.m_removeMode = DD_DropMode::kRemoveAndClose;
    const AS_DopeSheetId scene =
        cell.GetDopeSheet() ? cell.GetDopeSheet()->GetDopeSheetId() : AS_DopeSheetId();
    DC_CreateCellsCommand create(project, true, 1, true, cell, options, scene);
    AS_DopeSheetDrawingObj* target = nullptr;
    if (DC_ExecuteAndAddUndo(create, *undo, stepLabel))
        target = cell.GetDrawing();
    if (!target) {
        delete drawing;
        return;
    }
    // The drawing that came with the new cell is removed first, then the imported one takes its
    // place. The removal command is added after the cell command, so undo meets it first.
    target->DeleteDrawing();
    target->SetDrawingObj(drawing);
    undo->AddUndo(new DC_RemoveDrawingCommand(project, true, cell, FactorySceneOf(project)), stepLabel);
}

// Works in two passes. Whole drawings go first, into the level that cell stands on, one frame per
// page. Separate layers follow, each in a level of its own at the frame of its page. At the end
// cell keeps its column and moves to the frame after the last page: from frame 5 with three pages,
// to frame 8.
void IM_DrawingFactoryImpl::InsertDrawings(CAnimationSetObj* project, AS_CellIterator& cell,
                                           const Pages& pages)
{
    const UT_String base = cell.GetCurrentLevelName();
    const int startFrame = cell.GetCurrentFrame();
    const std::size_t pageCount = pages.size();
    AS_CellIterator work(cell);

    // Settled before anything is inserted, because it decides whether the present level is already
    // taken by whole drawings.
    bool anyWhole = false;
    for (const PageEntries& page : pages)
        for (const auto& entry : page)
            anyWhole = anyWhole || (entry.first.wholeDrawing && entry.second);
    if (anyWhole)
        for (std::size_t i = 0; i < pageCount; ++i) {
            // The frame follows the page number, so a page without a whole drawing leaves its
            // frame untouched by this pass.
            MoveIteratorTo(work, startFrame + static_cast<int>(i));
            for (const auto& entry : pages[i])
                if (entry.first.wholeDrawing && entry.second) {
                    InsertDrawingIntoCell(project, work, entry.second);
                    break;
                }
        }

    MoveIteratorTo(work, startFrame);
    // While false, the present level is still free, and the first layer takes it over by a rename.
    // After that, each further layer gets a new level.
    bool needElement = anyWhole;
    CDopeSheetObj* scene = work.GetDopeSheet();
    for (std::size_t i = 0; i < pageCount; ++i) {
        const PageEntries& page = pages[i];
        int j = 0;
        // Entries are taken from the last to the first. The number j also advances over skipped
        // entries, so names follow the place in the page.
        for (auto it = page.rbegin(); it != page.rend(); ++it, ++j) {
            if (it->first.wholeDrawing || !it->second)
                continue;
            UT_String name = base;
            // The bracket opened here is closed below. For a base of Art, page 2 of several
            // becomes Art (p.2) with one entry and Art (p.2-1), Art (p.2-2) with two; a lone page
            // with two entries gives Art (1) and Art (2).
            if (pageCount > 1)
                name = UT_FormatMessage("%S (p.%d", name, static_cast<int>(i + 1));
            if (page.size() > 1)
                name = UT_FormatMessage(pageCount > 1 ? "%S-%d)" : "%S (%d)", name, j + 1);
            else if (pageCount > 1)
                name += u")";
            // Made unique last, on the finished name, since other levels of the scene may already
            // carry it.
            if (scene)
                name = scene->UniqLevelName(name);
            if (needElement) {
                if (!AddVectorLevel(project, work, name, i == 0 && j == 0)) {
                    // Without a level the layer has no place to go, so its drawing is freed here
                    // and the remaining layers are still tried.
                    delete it->second;
                    continue;
                }
            } else if (project && project->GetUndoRedoManager()) {
                DC_RenameLevelCommand rename(project, true, work.GetCurrentLevelId(), name,
                                             FactorySceneOf(project));
                DC_ExecuteAndAddUndo(rename, *project->GetUndoRedoManager(), UT_String("Rename"));
            }
            InsertDrawingIntoCell(project, work, it->second);
            needElement = true;
        }
        // The column is kept, so the levels of the next page are created from where this page
        // ended.
        MoveIteratorTo(work, work.GetCurrentFrame() + 1);
    }
    MoveIteratorTo(cell, work.GetCurrentFrame());
}
