/*
 * Turns things that live only while a drawing is loaded into data a command can keep: a drawing
 * becomes a key of ids, a node or a tool selection becomes a memory stream, the editing position
 * becomes a Place. Keys are made and resolved through the dope sheet of the global cell iterator,
 * so the key's scene has to be the one shown there when FindDrawing runs. Streams are handed out
 * rewound, and a successful read rewinds them again, so one snapshot serves repeated undo and
 * redo. Streams returned by the storing functions belong to the caller.
 */
#include "DT_CommandDrawing.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DT_ApplicationLink.h"
#include "DT_ToolServices.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"

#include <memory>
#include <vector>

namespace {

// The drawing exposed on one of the level's frames that is the given one.
bool ShowsDrawing(AS_DopeSheetLevelObj* level, GR_VectorDrawingObj const& drawing, AS_DrawingKey& key)
{
    // A null level also ends here, since the cast of a null pointer gives null; FindKey relies on
    // this for a missing current level.
    auto* vector = dynamic_cast<AS_VectorGraphicLevelObj*>(level);
    if (!vector)
        return false;
    // The last frame is included: a range of 4 tests frames 0 to 4, and a negative one tests none.
    const long last = vector->ComputeMaxRange();
    for (long frame = 0; frame <= last; ++frame) {
        AS_DopeSheetDrawingObj* cell = vector->GetDrawing(static_cast<unsigned int>(frame));
        // Compares the object's address, not its content. Cells that are not loaded are passed
        // over, so the search does not load drawings.
        if (cell && cell->IsLoaded() && cell->GetDrawingObj() == &drawing) {
            key.levelId = vector->GetCommonLevelId().GetValue();
            key.drawingId = cell->GetDrawingId();
            return true;
        }
    }
    return false;
}

} // namespace

DT_CommandDrawing::Place DT_CommandDrawing::Place::Current()
{
    Place place;
    place.levels = AS_GlobalCellIteratorObservable.GetAbsoluteSelection();
    place.cell = AS_GlobalCellIteratorObservable.GetCurrentPos();
    return place;
}

bool DT_CommandDrawing::Place::Restore() const
{
    bool changed = false;
    if (!(AS_GlobalCellIteratorObservable.GetAbsoluteSelection() == levels)) {
        AS_GlobalCellIteratorObservable.SetAbsoluteSelection(levels);
        changed = true;
    }
    // Compared after the levels are set, so a position that moved along with them is put back too.
    if (!(AS_GlobalCellIteratorObservable.GetCurrentPos() == cell)) {
        AS_GlobalCellIteratorObservable.SetCurrentPos(cell.frame, cell.GetVisIdx());
        changed = true;
    }
    return changed;
}

AS_DrawingKey DT_CommandDrawing::FindKey(GR_VectorDrawingObj const& drawing)
{
    AS_DrawingKey key;
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    if (!scene)
        return key;
    // A drawing exposed on several levels gets the key of the first level that shows it, and the
    // current level is tried before the others.
    AS_DopeSheetLevelObj* current = AS_GlobalCellIteratorObservable.GetCurrentLevelPtr();
    bool found = ShowsDrawing(current, drawing, key);
    if (AS_SPCompositionOrder* order = scene->GetSPCompositionOrder())
        for (int node = 0; !found && node < order->GetSize(); ++node) {
            AS_DopeSheetLevelObj* level = order->GetLevelPtr(static_cast<unsigned int>(node));
            if (level && level != current)
                found = ShowsDrawing(level, drawing, key);
        }
    if (found)
        key.sceneId = scene->GetDopeSheetId();
    return found ? key : AS_DrawingKey();
}

GR_VectorDrawingObj& DT_CommandDrawing::FindDrawing(AS_DrawingKey const& key)
{
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    auto* level = scene ? dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(AS_CommonLevelId(key.levelId)))
                        : nullptr;
    if (!level)
        throw DT_CommandError("DT_VectorDrawingCommand::GetDrawingWithInfo invalid level");
    AS_DopeSheetDrawingObj* cell = level->GetDrawing(DopeSheetDrawingId(key.drawingId));
    if (!cell)
        throw DT_CommandError("DT_VectorDrawingCommand::GetDrawingWithInfo invalid drawing");
    // An unloaded cell, or one whose object is not a vector drawing, goes through CreateDrawing;
    // the result is checked again below because it may still be of another kind.
    GR_DrawingObj* object = cell->IsLoaded() ? cell->GetDrawingObj() : nullptr;
    if (!dynamic_cast<GR_VectorDrawingObj*>(object))
        object = cell->CreateDrawing();
    auto* vector = dynamic_cast<GR_VectorDrawingObj*>(object);
    if (!vector)
        throw DT_CommandError("DT_VectorDrawingCommand::GetDrawingWithInfo invalid retval");
    return *vector;
}

AS_DopeSheetId DT_CommandDrawing::CurrentSceneId()
{
    // Without a project, or without a current sheet in it, the iterator's sheet decides; with
    // neither, a default id is returned.
    CDopeSheetObj* scene = CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetCurrentDopeSheet() : nullptr;
    if (!scene)
        scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

DB_MemFile* DT_CommandDrawing::StoreNode(UT_Node const& node, GR_VectorDrawingObj const& drawing)
{
    // The smart pointer frees the stream if writing throws; release() passes it to the caller only
    // once it is complete.
    auto file = std::make_unique<DB_MemFile>();
    CPersistentStore store(file.get(), true);
    drawing.StoreNode(store, node);
    file->Reset();
    return file.release();
}

UT_Node* DT_CommandDrawing::LoadNode(DB_MemFile& file, GR_VectorDrawingObj& drawing)
{
    // Receives the strokes LoadNode hands back instead of keeping them in the node. They are
    // deleted here whether the reading succeeds or throws.
    std::vector<GR_VectorStroke*> refused;
    UT_Node* node = nullptr;
    try {
        CPersistentStore store(&file, true);
        node = drawing.LoadNode(store, refused);
    } catch (...) {
        for (GR_VectorStroke* stroke : refused)
            delete stroke;
        // Rewound before the exception goes on, so that a later attempt starts at the beginning
        // again.
        file.Reset();
        throw;
    }
    for (GR_VectorStroke* stroke : refused)
        delete stroke;
    file.Reset();
    return node;
}

DT_ToolServices* DT_CommandDrawing::ApplicationToolManager()
{
    DT_ApplicationLink* application = UT_Link<DT_ApplicationLink>::Get();
    return application ? application->GetDrawingToolServices() : nullptr;
}

DB_MemFile* DT_CommandDrawing::StoreCurrentToolSelection(DT_ToolServices& manager)
{
    // Null means that there was no selection to take, which is different from a stream holding an
    // empty one.
    if (!manager.GetDrawingTool() || !manager.IsCurrentToolManager())
        return nullptr;
    auto file = std::make_unique<DB_MemFile>();
    CPersistentStore store(file.get(), true);
    manager.StoreSelection(store);
    file->Reset();
    return file.release();
}

void DT_CommandDrawing::RestoreCurrentToolSelection(DT_ToolServices& manager, DB_MemFile& file)
{
    if (!manager.GetDrawingTool() || !manager.IsCurrentToolManager())
        return;
    // Reading starts at the beginning even if an earlier reader left the stream elsewhere.
    file.Reset();
    try {
        CPersistentStore store(&file, true);
        manager.RestoreSelection(store);
    } catch (DB_Exception const&) {
        // The drawing has changed already: a snapshot that cannot be read
        // only leaves the selection empty.
        manager.ClearSelection(false);
    }
    file.Reset();
}
