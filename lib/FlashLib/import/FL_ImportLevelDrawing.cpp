/*
 * Imports the drawable objects of a movie into drawing levels of the scene, frame by frame. The
 * constructor sizes the work by the busiest frame: it makes a main level and its clones, lets the
 * depth object choose its master order, and then sets up the peg and colour importers. For each
 * frame, ImportFrame first maps objects to elements, then places drawings, then pegs and colour
 * transforms, which both skip objects without a drawing in that cell. A character is converted
 * once, and later appearances reuse its drawing id from the shared map. Conversion fills the
 * palette from the whole shape before any layer is built.
 */
#include "FL_ImportLevelDrawing.h"

#include "FL_FlashImportPalette.h"
#include "FL_ImportSupport.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DC_CreateLevelCommand.h"
#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_DrawingAccess.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_StrokeData.h"
#include "GR_VectorDrawingObj.h"
#include "UT_NodePosition.h"
#include "VS_Matrix.h"
#include "flaCharacterInfoIterator.h"
#include "flaColorXForm.h"
#include "flaFont.h"
#include "flaGeometry.h"
#include "flaMatrix.h"
#include "flaMovie.h"
#include "flaSubGeometry.h"
#include "flaTextGeometry.h"

#include <algorithm>
#include <memory>

namespace {

// Walks the objects of a frame whose character the type accepts.
template <class Visit>
void ForEachImportable(flaFrame const& frame, FL_DrawingCharacterType const& type, Visit visit)
{
    // Characters that are not accepted still advance the iterator, so GetCounter gives an object
    // the same position in every walk over the frame. The depth map is keyed by that position,
    // which lets drawings, pegs and colours find the same element.
    for (flaCharacterInfoIterator it(frame.CharacterBeginIter()); !it.End(); it.Next())
        if (flaCharacter* character = it.GetCharacter(); character && type.CanImport(character))
            visit(it, character);
}

} // namespace

DopeSheetDrawingId FL_GeometryToDrawing::Find(flaCharacterBase const* character) const
{
    // An id of -1 tells ImportDrawing that the character has not been converted yet.
    auto found = m_map.find(character);
    return found == m_map.end() ? DopeSheetDrawingId(-1) : found->second;
}

FL_DrawingCharacterType::FL_DrawingCharacterType(flaMovie const& movie, FL_FlashImportPalette& palette,
                                                 VS_Matrix const& matrix, CDopeSheetObj* scene)
    : m_palette(palette), m_matrix(matrix), m_scene(scene)
{
    // Gathers the characters that are placed in some frame; one that is merely defined in the
    // movie is not among them.
    for (int f = 0; f < movie.GetFrameCount(); ++f)
        if (flaFrame const* frame = movie.GetFrame(f))
            for (flaCharacterInfoIterator it(frame->CharacterBeginIter()); !it.End(); it.Next())
                if (flaCharacter* character = it.GetCharacter())
                    m_characters.insert(character);
}

GR_VectorDrawingObj* FL_DrawingCharacterType::CreateDrawing(flaGeometry const& shape) const
{
    return FL_FlashImportCharacter::CreateDrawing(shape, m_palette, m_matrix, m_scene);
}

GR_Point2d FL_FlashImportCharacter::ConvertPoint(flaPoint const& point, VS_Matrix const& matrix)
{
    const VS_Vector p = matrix.TransformVector(VS_Vector(point.x, point.y, 0.0f));
    return GR_Point2d(p.x, p.y);
}

GR_VectorDrawingObj* FL_FlashImportCharacter::CreateDrawing(flaGeometry const& shape,
                                                            FL_FlashImportPalette& palette,
                                                            VS_Matrix const& matrix, CDopeSheetObj* scene)
{
    // Owned here until the release at the end, so an exception on the way frees the drawing. The
    // caller owns the returned one.
    auto drawing = std::make_unique<GR_VectorDrawingObj>();
    drawing->SetSelfMergeMode(GR_VectorDrawingObj::SelfMergeImported);
    // Must come before BuildLayer: ConvertColor finds only entries that already exist, so untagged
    // colours would come back null.
    palette.ImportShape(shape);
    for (auto const& group : shape.GetGroups())
        BuildLayer(*drawing, *group, palette, matrix);
    if (!drawing->IsColorCoherent()) {
        // Making it current merges it with itself at once.
        CGraphicOps ops(CGraphicOps::DefaultRenderer());
        // Without a scene the merge runs with no palettes attached.
        if (scene)
            ops.AttachPalettes(scene->GetPalList(), scene->GetDopeSheetId());
        GR_DrawingAccess access(&ops);
        access.SetCurrentDrawing(drawing.get());
        // Lets go of the drawing before its ownership passes to the caller.
        access.SetCurrentDrawing(nullptr);
    }
    // The cache is keyed by addresses inside this shape. A later shape could have a colour at the
    // same address and would then get this one's reference.
    palette.ClearTemporaryMap();
    return drawing.release();
}

void FL_FlashImportCharacter::BuildLayer(GR_VectorDrawingObj& drawing, flaSubGeometry const& group,
                                         FL_FlashImportPalette& palette, VS_Matrix const& matrix)
{
    auto* layer = new GR_Layer(&drawing, GR_Layer::FlashImport);
    auto* node = new GR_LayerNode(layer);
    UT_NodePosition position;
    // The position is a path: 0, then the number of layers so far. Each group therefore lands
    // after the groups inserted before it.
    position.Append(0);
    position.Append(drawing.GetLayerCount());
    drawing.InsertNodeAt(position, *node);

    // Line widths use the x scaling alone, so they follow the drawing exactly when the matrix
    // scales both directions alike.
    const float scale = matrix.GetScaling().x;
    for (auto const& entry : group.GetStrokes()) {
        if (!entry.stroke || !entry.style)
            continue;
        flaStroke const& points = *entry.stroke;
        flaStyle const& style = *entry.style;
        GR_StrokeData data;
        data.m_path.Clear();
        // Curves are stored as separate groups of three points, the three control points of a
        // quadratic curve, and neighbours share no array entry. Seven points give two curves, from
        // indexes 0 and 3; the last point is left out.
        if (style.straight == 0) {
            for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
                GR_Bezier2d bezier(2, GR_Constants::Closed, GR_Constants::Closed);
                for (unsigned k = 0; k < 3; ++k)
                    bezier.SetPoint(k, ConvertPoint(points[i + k], matrix));
                data.m_path.Append(bezier);
            }
        } else if (style.straight == 1) {
            for (flaPoint const& point : points)
                data.m_path.Append(ConvertPoint(point, matrix), true);
        }
        // A missing fill is passed on as null and comes back as a null colour.
        data.m_colors[0] = palette.ConvertColor(style.fill0, matrix);
        data.m_colors[1] = palette.ConvertColor(style.fill1, matrix);
        if (!style.line) {
            data.m_lineStyle = GR_LineStyle(GR_LineStyle::NoLine, CM_ColorId_t(0), 1.0f);
        } else {
            const UT_SharedPtr<GR_Color> line = palette.ConvertColor(style.line, matrix);
            // A line whose colour has no palette entry keeps its stroke, with colour id 0.
            const CM_ColorId_t id = line ? line->GetColorID() : CM_ColorId_t(0);
            // A hairline keeps the fixed width 1 whatever the matrix. Other lines store half of
            // the scaled width: a width of 40 at scale 0.1 gives 2.
            if (style.line->IsHairLine())
                data.m_lineStyle = GR_LineStyle(GR_LineStyle::DeviceWidthLine, id, 1.0f);
            else
                data.m_lineStyle =
                    GR_LineStyle(GR_LineStyle::ThickLine, id, scale * style.line->width * 0.5f);
        }
        layer->Insert(data);
    }
}

FL_ImportLevelDrawing::FL_ImportLevelDrawing(CDopeSheetObj& scene, const UT_String& name,
                                             flaMovie const& movie, FL_FlashImportPalette& palette,
                                             VS_Matrix const& matrix)
    : m_scene(scene), m_type(movie, palette, matrix, &scene), m_depth(m_elements), m_movie(movie)
{
    // With nothing to draw no level is made, m_elements stays empty and the peg and colour
    // importers stay null, which the other methods check. For the room check below, a huge count
    // is cut to one past kMaxElements, which still exceeds the limit and fits an int.
    const unsigned n = GetMaxDrawings(movie);
    if (n == 0)
        return;
    // The main element and a clone for each further object of the busiest frame.
    FL_ImportLimit::EnsureRoom(scene,
                               static_cast<int>(std::min<unsigned>(n, CDopeSheetObj::kMaxElements + 1)));
    CreateMainLevel(name, movie.GetFrameCount());
    if (m_elements.empty())
        return;
    // The main level already serves one object, hence one clone fewer than the maximum.
    CreateClonedLevels(n - 1);
    // The levels must exist by now, because the number of elements decides which frames may vote
    // for the master order.
    m_depth.BuildMasterDepth(movie, FL_FrameDepthDrawing(*this));
    m_peg = std::make_unique<FL_ImportPeg>(scene, name, movie, m_elements, m_depth);
    m_colour = std::make_unique<FL_ImportColourTrans>(scene, name, movie, m_elements, m_depth);
}

FL_ImportLevelDrawing::~FL_ImportLevelDrawing() = default;

unsigned FL_ImportLevelDrawing::GetFrameDrawingCount(flaFrame const& frame) const
{
    unsigned count = 0;
    ForEachImportable(frame, m_type, [&](flaCharacterInfoIterator const&, flaCharacter*) { ++count; });
    return count;
}

unsigned FL_ImportLevelDrawing::GetMaxDrawings(flaMovie const& movie) const
{
    unsigned most = 0;
    for (int f = 0; f < movie.GetFrameCount(); ++f)
        if (flaFrame const* frame = movie.GetFrame(f))
            most = std::max(most, GetFrameDrawingCount(*frame));
    return most;
}

void FL_ImportLevelDrawing::CreateMainLevel(const UT_String& name, int frameCount)
{
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> shared;
    DC_CreateLevel(&m_scene, 1, m_scene.UniqLevelName(name), AS_VECTOR_LEVEL, frameCount, ids, shared);
    // Any other result leaves m_elements empty, and the constructor then stops without clones,
    // pegs or colour transforms.
    if (ids.size() == 1)
        m_elements.push_back(ids.front());
}

void FL_ImportLevelDrawing::CreateClonedLevels(unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        DopeSheetLevelId clone(-1);
        // A clone that fails is left out and the loop goes on, so there can be fewer elements than
        // objects in the busiest frame. The depth mapping then leaves the objects past the last
        // element without one. The call to front() relies on the main level, which the constructor
        // has checked.
        if (DC_CloneLevel(&m_scene, m_elements.front(), clone, true))
            m_elements.push_back(clone);
    }
}

void FL_ImportLevelDrawing::GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const
{
    levels.insert(levels.end(), m_elements.begin(), m_elements.end());
    if (m_peg)
        m_peg->GetCreatedLevels(levels);
    if (m_colour)
        m_colour->GetCreatedLevels(levels);
}

bool FL_ImportLevelDrawing::UpdatePegs()
{
    // Having no pegs is not a failure, so the answer is true.
    return m_peg ? m_peg->UpdatePegs() : true;
}

void FL_ImportLevelDrawing::UpdateColourTransforms()
{
    if (m_colour)
        m_colour->UpdateTransform();
}

bool FL_ImportLevelDrawing::IsExposed(int position, int index) const
{
    // Reads the cell that ImportDrawing has filled for this frame. An object without an element,
    // or whose drawing could not be made, ends up false here, so it gets no peg or colour values.
    auto* element = dynamic_cast<AS_DrawingLevelObj*>(m_scene.GetLevelPtr(m_depth.FindDepthLevel(position)));
    return element && element->GetDrawing(static_cast<unsigned>(index)) != nullptr;
}

void FL_ImportLevelDrawing::ImportPeg(flaFrame const& frame, int index, FL_ValueCompactor& compactor,
                                      VS_Matrix const& matrix)
{
    if (!m_peg)
        return;
    // The tags point into this vector, so they are built in a second loop once it is complete.
    // Taking the addresses during the walk would leave them dangling whenever push_back moves the
    // storage.
    std::vector<flaMatrix> matrices;
    std::vector<int> positions;
    ForEachImportable(frame, m_type, [&](flaCharacterInfoIterator const& it, flaCharacter*) {
        if (!IsExposed(it.GetCounter(), index))
            return;
        flaCharacterInfoIterator::Holder<flaMatrix> held;
        it.GetMatrix(held);
        // Copied, because the holder ends with this visit while the tags are used after the walk.
        matrices.push_back(held.Get());
        positions.push_back(it.GetCounter());
    });
    std::vector<FL_ImportPeg::ObjectTag> tags;
    for (std::size_t i = 0; i < matrices.size(); ++i)
        tags.push_back({&matrices[i], positions[i]});
    // Called even when no object is exposed, with an empty list.
    m_peg->ImportFrame(tags, index, compactor, matrix);
}

void FL_ImportLevelDrawing::ImportColourTransform(flaFrame const& frame, int index)
{
    if (!m_colour)
        return;
    std::vector<FL_ImportColourTrans::ObjectTag> tags;
    ForEachImportable(frame, m_type, [&](flaCharacterInfoIterator const& it, flaCharacter*) {
        if (!IsExposed(it.GetCounter(), index))
            return;
        flaCharacterInfoIterator::Holder<flaColorXForm> held;
        it.GetColorTransform(held);
        flaColorXForm const& x = held.Get();
        // An object with neither part has no transform to record and gets no tag.
        if (!x.hasMultiply && !x.hasAdd)
            return;
        FL_ImportColourTrans::ObjectTag tag;
        tag.position = it.GetCounter();
        if (x.hasMultiply) {
            const short m[4] = {x.multiplyRed, x.multiplyGreen, x.multiplyBlue, x.multiplyAlpha};
            // Factors are stored in 256ths: 256 becomes 1.0 and 128 becomes 0.5.
            for (int i = 0; i < 4; ++i)
                tag.factors[i] = m[i] / 256.0;
        }
        if (x.hasAdd) {
            const short a[4] = {x.addRed, x.addGreen, x.addBlue, x.addAlpha};
            // The added terms are not divided; 40 stays 40.0.
            for (int i = 0; i < 4; ++i)
                tag.terms[i] = a[i];
        }
        // A transform can be present and still change nothing, and such a one is dropped like a
        // missing one.
        if (!tag.IsIdentity())
            tags.push_back(tag);
    });
    m_colour->ImportFrame(tags, index);
}

void FL_ImportLevelDrawing::ImportFrame(flaFrame const& frame, int index, int, FL_ValueCompactor& compactor,
                                        VS_Matrix const& matrix, FL_GeometryToDrawing& drawings)
{
    if (m_elements.empty())
        return;
    // The three steps below look up elements by position, so the map must belong to this frame
    // before they start.
    m_depth.PrepareFrameDepth(frame, FL_FrameDepthDrawing(*this));
    // Has to come before pegs and colours: both ask IsExposed, which looks for the drawing placed
    // here.
    ImportDrawing(frame, index, drawings);
    ImportPeg(frame, index, compactor, matrix);
    ImportColourTransform(frame, index);
}

void FL_ImportLevelDrawing::ImportDrawing(flaFrame const& frame, int index, FL_GeometryToDrawing& drawings)
{
    ForEachImportable(frame, m_type, [&](flaCharacterInfoIterator const& it, flaCharacter* character) {
        const int position = it.GetCounter();
        flaGeometry const* shape = nullptr;
        auto* base = dynamic_cast<flaCharacterBase*>(character);
        if (!base)
            return;
        const DopeSheetDrawingId known = drawings.Find(base);
        // The character was converted earlier, in this frame or a previous one, so its drawing is
        // shown again with no palette or geometry work. The element may differ from the one the
        // drawing was first made on.
        if (known != -1) {
            RepeatDrawing(position, known, index);
            return;
        }
        auto* text = dynamic_cast<flaTextGeometry*>(character);
        auto* geometry = dynamic_cast<flaGeometry*>(character);
        // BuildBloated prepares the geometry that CreateDrawing reads, and text yields its shape
        // after that step. The built form must last until the drawing is made.
        if (geometry) {
            geometry->BuildBloated();
            shape = geometry;
        } else if (text) {
            text->BuildBloated(m_movie);
            shape = text->getDrawing();
        }
        if (!shape)
            return;
        GR_VectorDrawingObj* drawing = m_type.CreateDrawing(*shape);
        // The shape came from one of the two casts, so text is not null when geometry is. The
        // shape is not to be read after this point.
        if (geometry)
            geometry->DestroyBloated();
        else
            text->DestroyBloated();
        if (!drawing)
            return;
        const DopeSheetDrawingId id = AddDrawing(position, drawing, index);
        // Remembered only once it has been placed; otherwise the character's next appearance
        // converts it again.
        if (id != -1)
            drawings.Add(base, id);
    });
}

DopeSheetDrawingId FL_ImportLevelDrawing::AddDrawing(int position, GR_VectorDrawingObj* drawing, int index)
{
    // Takes ownership at once, so the early returns below free the drawing.
    std::unique_ptr<GR_VectorDrawingObj> owned(drawing);
    auto* element = dynamic_cast<AS_DrawingLevelObj*>(m_scene.GetLevelPtr(m_depth.FindDepthLevel(position)));
    if (!element)
        return DopeSheetDrawingId(-1);
    AS_DopeSheetDrawingObj* entry = element->CreateDopeSheetDrawingObj();
    if (!entry)
        return DopeSheetDrawingId(-1);
    element->CreateCells(index, true, 1);
    element->SetCellDrawingId(entry->GetDrawingId(), static_cast<unsigned>(index), 1);
    // The entry receives the drawing here, after its cell exists and carries the id.
    entry->SetDrawingObj(owned.release());
    return entry->GetDrawingId();
}

void FL_ImportLevelDrawing::RepeatDrawing(int position, DopeSheetDrawingId id, int index)
{
    auto* element = dynamic_cast<AS_DrawingLevelObj*>(m_scene.GetLevelPtr(m_depth.FindDepthLevel(position)));
    // An object that has no element in this frame is skipped silently.
    if (element)
        element->SetCellDrawingId(id, static_cast<unsigned>(index));
}

void FL_FrameDepthDrawing::ListObjects(std::vector<ObjectDepthTag>& tags, flaFrame const& frame) const
{
    tags.reserve(tags.size() + static_cast<std::size_t>(frame.GetCharacterCount()));
    ForEachImportable(frame, m_drawing.GetCharacterType(),
                      [&](flaCharacterInfoIterator const& it, flaCharacter* c) {
                          // The character id is what frames are compared by, while the position
                          // sorts the tags and later identifies the object. Tags already in the
                          // list are kept.
                          tags.push_back({static_cast<unsigned>(c->GetId()), it.GetCounter()});
                      });
}

unsigned FL_FrameDepthDrawing::ObjectCount(flaFrame const& frame) const
{
    // Counts through the same walk and filter as ListObjects, so the count equals the number of
    // tags listed. BuildMasterDepth relies on this when it takes lists of exactly one id per
    // element.
    return m_drawing.GetFrameDrawingCount(frame);
}
