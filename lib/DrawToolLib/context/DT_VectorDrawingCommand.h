#pragma once
// The undo step of a drawing edit: one record per change event of the
// editing access (the drawing's key, the event, and for erasures and
// modifications the node as it was, as a stream), with the program's
// selection and position at the time. Executing it reverses the records,
// last first, and returns the command that makes them again.
//
// Records of one node merge while they are made, so that a step holds at
// most one erasure or modification per node; moves are always kept. Every
// record's drawing is found before anything changes: a step whose drawing
// is gone throws DT_CommandError and leaves every drawing as it was.

#include "DT_CommandDrawing.h"
#include "GR_DrawingAccess.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_SharedPtr.h"

#include <list>
#include <map>
#include <memory>

class CPersistentStore;
class DB_MemFile;
class DT_ToolServices;
class GR_VectorDrawingObj;
class UT_Node;

class DT_VectorDrawingCommand : public UT_Command
{
public:
    using Event = GR_DrawingAccess::GR_Listener::Event;

    // One recorded event.
    struct Info
    {
        AS_DrawingKey key;
        Event event;
        // The node with its subtree before the change (erasures and
        // modifications only); shared between records.
        UT_SharedPtr<DB_MemFile> data;
        DT_CommandDrawing::Place place;
    };
    using InfoList = std::list<Info>;

    // Takes the snapshot (may be none); toolState: running the command
    // resets the current tool and gives it the snapshot back.
    DT_VectorDrawingCommand(DB_MemFile* snapshot, AS_DopeSheetId const& scene, bool toolState);
    // No snapshot, no tool state, made in the current scene.
    DT_VectorDrawingCommand();
    ~DT_VectorDrawingCommand() override;

    DT_VectorDrawingCommand(DT_VectorDrawingCommand const&) = delete;
    DT_VectorDrawingCommand& operator=(DT_VectorDrawingCommand const&) = delete;

    // Erasures and modifications before the change, insertions and moves after.
    void AddEvent(GR_VectorDrawingObj const& drawing, UT_Node const& node, Event const& event);
    UT_Command* Execute() override;
    unsigned int GetSize() override;
    void RestoreContext() override;

    void Store(CPersistentStore& store) const;
    // Clears the records first; damaged data throws DB_Exception.
    void Load(CPersistentStore& store);

    InfoList const& GetRecords() const { return m_records; }
    bool HasToolState() const { return m_toolState; }
    DB_MemFile const* GetSnapshot() const { return m_snapshot.get(); }
    AS_DopeSheetId GetSceneId() const { return m_context.GetSceneId(); }

    AS_DrawingKey GetDrawingId(GR_VectorDrawingObj const& drawing) const;
    // The drawing of a record; restore puts the recorded selection and
    // position back.
    GR_VectorDrawingObj* GetDrawingWithInfo(Info const& info, bool restore) const;
    // The earlier record of the node at position (as it is now), or the end.
    InfoList::iterator GetPreviousEvent(AS_DrawingKey const& key, UT_NodePosition const& position);
    // Drops a record; later records of its drawing read as if its event
    // had never happened.
    void EraseEvent(InfoList::iterator record);
    // Whether an erasure merges with the earlier record of its node.
    bool AdjustEvents(InfoList::iterator previous, Event const& event,
                      GR_VectorDrawingObj const& drawing) const;
    DT_ToolServices* GetToolManager() const;
    // A new memory stream holding the node, rewound.
    DB_MemFile* StoreNode(UT_Node const& node, GR_VectorDrawingObj const& drawing) const;
    // The node read back into the drawing; the stream is rewound.
    UT_Node* LoadNode(DB_MemFile* file, GR_VectorDrawingObj& drawing) const;

    static DB_MemFile* StoreCurrentToolSelection(DT_ToolServices& manager);
    static void RestoreCurrentToolSelection(DT_ToolServices& manager, DB_MemFile& file);

private:
    void AddEvent(AS_DrawingKey const& key, GR_VectorDrawingObj const& drawing, UT_Node const& node,
                  Event const& event);
    void Append(AS_DrawingKey const& key, Event const& event, UT_SharedPtr<DB_MemFile> data);
    // Reverses one record into the drawing, recording its reverse.
    void Reverse(Info const& info, GR_VectorDrawingObj& drawing, DT_VectorDrawingCommand& reverse) const;

    bool m_toolState = false;
    InfoList m_records;
    std::unique_ptr<DB_MemFile> m_snapshot;
    GUT_CommandContext m_context;
    // The last drawing recorded and its key: an edit records many events of
    // one drawing.
    mutable GR_VectorDrawingObj const* m_keyedDrawing = nullptr;
    mutable AS_DrawingKey m_key;
};

CPersistentStore& operator<<(CPersistentStore& store, DT_VectorDrawingCommand::Info const& info);
CPersistentStore& operator>>(CPersistentStore& store, DT_VectorDrawingCommand::Info& info);
