#pragma once
// The drawing clipboard's payload, shared by the select tool and the cutter:
// a paste id, the header "DT_SelectTool", the drawing copied from, the
// colours the payload uses (to put them back into the palettes of another
// project), the selected layers with their strokes and the selected text
// blocks. Also where a paste lands: in place the first time, then one step
// of 5 pixels further each time in the same drawing, kept in the vector
// context.
//
// The bytes come from the system clipboard, so from anyone: every reader
// checks each count and length against the bytes left and refuses damage
// with DB_Exception, freeing what it read.

#include "DT_DrawingSelection.h"
#include "GR_Color.h"
#include "GR_DrawingColorRecovery.h"
#include "GR_Vector2d.h"
#include "UT_Id.h"
#include "UT_NodePosition.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CGraphicOps;
class CPersistentStore;
class DT_VectorToolContext;
class GR_TextLayer;
class GR_VectorDrawingObj;
class UT_Rect;
struct AS_DrawingKey;

class DT_SelectToolClipboard
{
public:
    using StrokeDataContainer = DT_DrawingSelection::StrokeDataContainer;
    using StrokeMap = std::map<UT_NodePosition, StrokeDataContainer>;
    using TypeMap = std::map<UT_NodePosition, std::uint32_t>;
    using TextList = std::vector<std::unique_ptr<GR_TextLayer>>;
    // Base offset and accumulated step, in model units.
    using PasteInfo = std::pair<GR_Vector2d, GR_Vector2d>;
    // A colour as read (held, so that its address stays its own) and its
    // moved copy, during one paste.
    using MovedColors = std::map<GR_Color const*, std::pair<UT_SharedPtr<GR_Color>, UT_SharedPtr<GR_Color>>>;

    // Deepest node position a payload may name.
    static constexpr unsigned kMaxDepth = 64;

    static UT_String GetToolHeader();

    // Everything a payload holds, read before anything changes.
    struct Payload
    {
        explicit Payload(CPersistentStore& store);
        ~Payload();
        Payload(Payload const&) = delete;
        Payload& operator=(Payload const&) = delete;

        UT_Id pasteId;
        GR_DrawingColorRecovery colours;
        StrokeMap strokes;
        TypeMap types;
        TextList texts;
    };
    // The payload's head: a fresh paste id, which also makes the next paste
    // into the drawing copied from land in place, the header and the key of
    // that drawing.
    static void StorePayloadHead(DT_VectorToolContext& context, CPersistentStore& store);
    // The whole payload; false, keeping nothing, for another writer's
    // payload or damaged bytes.
    static bool ReadPayload(CPersistentStore& store, Payload& payload);

    // Colours: the map is the drawing record's colour recovery map (the first
    // record of an id stays); an invalid id or one the palettes do not know
    // is left out.
    static void BuildSingleColor(CM_ColorId_t const& id, GR_DrawingColorRecovery& colours);
    // Fills of selected zones, side colours of selected strokes, line colours
    // of hairlines and thick lines.
    static void BuilSelectionColorMap(DT_DrawingSelection const& selection, GR_DrawingColorRecovery& colours);
    // Both side colours of every stroke of the drawing.
    static void BuilSelectionColorMap(GR_VectorDrawingObj const& drawing, GR_DrawingColorRecovery& colours);

    // The layer entries: count, then per entry the position (its top-level
    // index renumbered 0, 1, 2 ... in map order, shared by layers of one
    // group), the type of the drawing's layer at the entry's own position,
    // the stroke count and the strokes.
    static void SerializeDrawingSelectionToStore(StrokeMap const& strokes, GR_VectorDrawingObj const* drawing,
                                                 CPersistentStore& store);
    // Throws DB_Exception on damage, leaving both maps empty.
    static void ReadDrawingSelectionFromStore(StrokeMap& strokes, TypeMap& types, CPersistentStore& store);
    static void SerializeTextSelectionToStore(std::vector<GR_TextLayer*> const& texts,
                                              CPersistentStore& store);
    // Throws DB_Exception on damage, leaving the list empty.
    static void ReadTextSelectionFromStore(TextList& texts, CPersistentStore& store);

    // Adds one step (5 pixels right and down) to the accumulated step and
    // returns base + accumulated.
    static GR_Vector2d CalculatePasteOffset(CGraphicOps const& ops, PasteInfo& info);
    // The offset of a paste into the context's current drawing.
    static GR_Vector2d OffsetForPastedObjects(DT_VectorToolContext& context, CGraphicOps const& ops,
                                              UT_Rect const& view, StrokeMap const& strokes,
                                              UT_Id const& pasteId);
    // The offset of a paste into the context's drawing: placed in the view,
    // or in place without one, remembered as a view would.
    static GR_Vector2d PasteOffset(DT_VectorToolContext& context, StrokeMap const& strokes,
                                   UT_Id const& pasteId);
    // Moves every point and every placed (texture, gradient) side colour;
    // strokes sharing a colour share its moved copy.
    static void ApplyOffsetToObjects(GR_Vector2d const& offset, StrokeDataContainer& container,
                                     MovedColors& moved);
    // Frees the stroke data and empties the map.
    static void ClearStrokes(StrokeMap& strokes);
};
