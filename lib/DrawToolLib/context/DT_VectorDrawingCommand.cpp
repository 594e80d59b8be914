/*
 * Records drawing changes as a list that can be played backwards. AddEvent finds the drawing's key
 * and any earlier record of the same node, then appends, merges or drops. A record's positions fit
 * the drawing only as it stood at that record, so searching and erasing translate them across the
 * records in between. Execute walks the list from the end and records each reversal into a second
 * command through the same AddEvent, so undo and redo share one mechanism.
 */
#include "DT_VectorDrawingCommand.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "DT_ToolServices.h"
#include "GR_LayerNode.h"
#include "GR_Utilities.h"
#include "GR_VectorDrawingObj.h"

#include <iterator>

namespace {

constexpr unsigned int kRecordSize = 84;

// Whether the key still names the drawing, without searching the scene.
bool KeyNames(AS_DrawingKey const& key, GR_VectorDrawingObj const& drawing)
{
    // The address alone proves nothing, since a freed drawing's memory can be used again; the
    // scene, level and cell must still lead to this object.
    CDopeSheetObj* scene = AS_GlobalCellIteratorObservable.GetDopeSheet();
    if (!scene || scene->GetDopeSheetId() != key.sceneId)
        return false;
    auto* level = dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(AS_CommonLevelId(key.levelId)));
    AS_DopeSheetDrawingObj* cell = level ? level->GetDrawing(DopeSheetDrawingId(key.drawingId)) : nullptr;
    return cell && cell->IsLoaded() && cell->GetDrawingObj() == &drawing;
}

} // namespace

DT_VectorDrawingCommand::DT_VectorDrawingCommand(DB_MemFile* snapshot, AS_DopeSheetId const& scene,
                                                 bool toolState)
    : m_toolState(toolState), m_snapshot(snapshot), m_context(scene)
{
}

DT_VectorDrawingCommand::DT_VectorDrawingCommand() : m_context(DT_CommandDrawing::CurrentSceneId()) {}

DT_VectorDrawingCommand::~DT_VectorDrawingCommand() = default;

AS_DrawingKey DT_VectorDrawingCommand::GetDrawingId(GR_VectorDrawingObj const& drawing) const
{
    if (m_keyedDrawing == &drawing && KeyNames(m_key, drawing))
        return m_key;
    m_key = DT_CommandDrawing::FindKey(drawing);
    m_keyedDrawing = m_key.IsEmpty() ? nullptr : &drawing;
    return m_key;
}

GR_VectorDrawingObj* DT_VectorDrawingCommand::GetDrawingWithInfo(Info const& info, bool restore) const
{
    GR_VectorDrawingObj& drawing = DT_CommandDrawing::FindDrawing(info.key);
    if (restore)
        info.place.Restore();
    return &drawing;
}

void DT_VectorDrawingCommand::AddEvent(GR_VectorDrawingObj const& drawing, UT_Node const& node,
                                       Event const& event)
{
    AddEvent(GetDrawingId(drawing), drawing, node, event);
}

void DT_VectorDrawingCommand::Append(AS_DrawingKey const& key, Event const& event,
                                     UT_SharedPtr<DB_MemFile> data)
{
    m_records.push_back(Info{key, event, std::move(data), DT_CommandDrawing::Place::Current()});
}

void DT_VectorDrawingCommand::AddEvent(AS_DrawingKey const& key, GR_VectorDrawingObj const& drawing,
                                       UT_Node const& node, Event const& event)
{
    // Insertions and moves are reversed from their positions alone, so they need no content and
    // are appended without looking for an earlier record.
    if (event.type == Event::Move || event.type == Event::Insert) {
        Append(key, event, nullptr);
        return;
    }
    auto appendWithContent = [&] { Append(key, event, UT_SharedPtr<DB_MemFile>(StoreNode(node, drawing))); };
    auto previous = GetPreviousEvent(key, UT_NodePosition(&node));
    if (previous == m_records.end())
        return appendWithContent();
    if (event.type == Event::Modify) {
        // An earlier insertion or modification already brings the content
        // from before the step back; a move carries no content.
        if (previous->event.type == Event::Move)
            appendWithContent();
        return;
    }
    if (!AdjustEvents(previous, event, drawing))
        return appendWithContent();
    if (previous->event.type == Event::Modify) {
        // The erasure takes over the content from before the modification, so that undoing it
        // brings back the unmodified node. The pointer is copied first because EraseEvent destroys
        // the record.
        UT_SharedPtr<DB_MemFile> before = previous->data;
        EraseEvent(previous);
        Append(key, event, before);
        return;
    }
    EraseEvent(previous); // made and erased within the step
}

DT_VectorDrawingCommand::InfoList::iterator
DT_VectorDrawingCommand::GetPreviousEvent(AS_DrawingKey const& key, UT_NodePosition const& position)
{
    UT_NodePosition carried = position;
    // Walks back from the newest record, with carried as the node's place at that time. For
    // sibling places: the node is now at 3, the last record inserted a node at 0 and the one
    // before modified place 2. The insertion does not match 3 and takes it back to 2, where the
    // modification matches.
    for (auto it = m_records.end(); it != m_records.begin();) {
        --it;
        if (it->key != key)
            continue;
        // An insertion names the place after its event, so it is compared before carrying back; a
        // modification or move names the place before its event in from, so it is compared
        // afterwards.
        if (it->event.type == Event::Insert && carried == it->event.from)
            return it;
        // A modification moves no node: most records of a long step are one.
        if (it->event.type != Event::Modify)
            carried = GR_Utilities::TransformBackwardWithEvent(it->event, carried);
        if (carried.empty())
            return m_records.end();
        if (it->event.type != Event::Insert && it->event.type != Event::Erase && carried == it->event.from)
            return it;
    }
    return m_records.end();
}

void DT_VectorDrawingCommand::EraseEvent(InfoList::iterator record)
{
    Event dropped = record->event;
    // Example with sibling places: dropping an insertion at 2 turns a later modification at 5 into
    // one at 4. If an insertion at 0 follows, it stays at 0 but the dropped place becomes 3, and a
    // modification at 6 after that becomes 5.
    for (auto it = std::next(record); it != m_records.end(); ++it) {
        if (it->key != record->key)
            continue;
        // Must be worked out before the record is rewritten, because it needs the event's places
        // from when the dropped event still counted.
        const UT_NodePosition forward = GR_Utilities::TransformForwardWithEvent(it->event, dropped.from);
        it->event.from = GR_Utilities::TransformBackwardWithEvent(dropped, it->event.from);
        if (it->event.type == Event::Move)
            it->event.to = GR_Utilities::TransformBackwardWithEvent(dropped, it->event.to);
        dropped.from = forward;
    }
    m_records.erase(record);
}

bool DT_VectorDrawingCommand::AdjustEvents(InfoList::iterator previous, Event const& event,
                                           GR_VectorDrawingObj const& drawing) const
{
    if (previous->event.type == Event::Modify)
        return true;
    if (previous->event.type != Event::Insert)
        return false;
    // The node is still in the drawing, as erasures are reported before they happen. Only a
    // layer's insertion and erasure cancel out; for other nodes both records are kept.
    UT_Node const* node = drawing.GetNodeAt(event.from);
    return dynamic_cast<GR_LayerNode const*>(node) != nullptr;
}

DT_ToolServices* DT_VectorDrawingCommand::GetToolManager() const
{
    return m_toolState ? DT_CommandDrawing::ApplicationToolManager() : nullptr;
}

DB_MemFile* DT_VectorDrawingCommand::StoreNode(UT_Node const& node, GR_VectorDrawingObj const& drawing) const
{
    return DT_CommandDrawing::StoreNode(node, drawing);
}

UT_Node* DT_VectorDrawingCommand::LoadNode(DB_MemFile* file, GR_VectorDrawingObj& drawing) const
{
    return file ? DT_CommandDrawing::LoadNode(*file, drawing) : new UT_Node;
}

DB_MemFile* DT_VectorDrawingCommand::StoreCurrentToolSelection(DT_ToolServices& manager)
{
    return DT_CommandDrawing::StoreCurrentToolSelection(manager);
}

void DT_VectorDrawingCommand::RestoreCurrentToolSelection(DT_ToolServices& manager, DB_MemFile& file)
{
    DT_CommandDrawing::RestoreCurrentToolSelection(manager, file);
}

UT_Command* DT_VectorDrawingCommand::Execute()
{
    if (m_records.empty())
        return nullptr;
    // Every drawing first: a step that cannot run whole changes nothing.
    std::map<AS_DrawingKey, GR_VectorDrawingObj*> drawings;
    for (Info const& info : m_records)
        if (!drawings.count(info.key))
            drawings[info.key] = GetDrawingWithInfo(info, false);

    DT_ToolServices* manager = GetToolManager();
    // Takes the selection before the drawings change, so that running the reverse command can
    // restore it.
    auto reverse = std::make_unique<DT_VectorDrawingCommand>(
        manager ? StoreCurrentToolSelection(*manager) : nullptr, m_context.GetSceneId(), m_toolState);
    m_records.back().place.Restore();
    // Last first, since a record's places fit the drawing only once the later records have been
    // reversed.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        Reverse(*it, *drawings[it->key], *reverse);
    for (auto& [key, drawing] : drawings)
        drawing->UpdateModificationFlags();

    if (manager) {
        // The selection comes back last, onto a tool that is already reset and after the observers
        // have been told.
        manager->ResetCurrentTool();
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
        if (m_snapshot)
            RestoreCurrentToolSelection(*manager, *m_snapshot);
    }
    return reverse.release();
}

void DT_VectorDrawingCommand::Reverse(Info const& info, GR_VectorDrawingObj& drawing,
                                      DT_VectorDrawingCommand& reverse) const
{
    Event const& event = info.event;
    switch (event.type) {
    case Event::Insert:
        if (UT_Node* node = drawing.GetNodeAt(event.from)) {
            // Recorded ahead of the erasure, because AddEvent streams the node and needs it still
            // in the drawing.
            reverse.AddEvent(info.key, drawing, *node, Event(Event::Erase, event.from));
            drawing.Erase(node);
        }
        break;
    case Event::Modify:
        if (UT_Node* node = drawing.GetNodeAt(event.from); node && info.data) {
            reverse.AddEvent(info.key, drawing, *node, Event(Event::Modify, event.from));
            UT_Node* former = LoadNode(info.data.get(), drawing);
            // The present node is the anchor for putting the former one in, so it is erased only
            // afterwards.
            node->AddBefore(*former);
            drawing.Erase(node);
        }
        break;
    case Event::Erase: {
        // Without content the node comes back as an empty group.
        std::unique_ptr<UT_Node> former(LoadNode(info.data.get(), drawing));
        // On failure the unique_ptr frees the node and nothing is recorded; on success the node
        // belongs to the drawing, hence the release.
        if (drawing.InsertNodeAt(event.from, *former)) {
            UT_Node* placed = former.release();
            reverse.AddEvent(info.key, drawing, *placed, Event(Event::Insert, event.from));
        }
        break;
    }
    case Event::Move:
        // The node now stands at its destination. Undoing a move from 1 to 4 takes it from 4, puts
        // it at 1 and records a move from 4 to 1.
        if (UT_Node* node = drawing.GetNodeAt(event.to)) {
            node->DetachFromGraph();
            if (!drawing.InsertNodeAt(event.from, *node)) {
                drawing.InsertNodeAt(event.to, *node); // its old place exists: it was just there
                break;
            }
            reverse.AddEvent(info.key, drawing, *node, Event(Event::Move, event.to, event.from));
        }
        break;
    }
}

unsigned int DT_VectorDrawingCommand::GetSize()
{
    unsigned int size = 0;
    // A move counts 84, an erasure with a stream of length 200 counts 284; the snapshot is not
    // counted.
    for (Info const& info : m_records)
        size += kRecordSize + (info.data ? info.data->GetLength() : 0u);
    return size;
}

void DT_VectorDrawingCommand::RestoreContext()
{
    m_context.Restore();
}

void DT_VectorDrawingCommand::Store(CPersistentStore& store) const
{
    store << m_toolState << (m_snapshot != nullptr);
    if (m_snapshot)
        m_snapshot->Store(store);
    store << m_context.GetSceneId() << m_records;
}

void DT_VectorDrawingCommand::Load(CPersistentStore& store)
{
    // The records are cleared first and the new ones read into a local, so when the data is
    // damaged the command has no records and Execute does nothing. The tool state is read in place
    // and may already have changed by then.
    m_records.clear();
    m_keyedDrawing = nullptr;
    bool hasSnapshot = false;
    store >> m_toolState >> hasSnapshot;
    std::unique_ptr<DB_MemFile> snapshot;
    if (hasSnapshot) {
        snapshot = std::make_unique<DB_MemFile>();
        snapshot->Load(store);
    }
    AS_DopeSheetId scene;
    InfoList records;
    store >> scene >> records;
    m_snapshot = std::move(snapshot);
    m_context = GUT_CommandContext(scene);
    m_records = std::move(records);
}

CPersistentStore& operator<<(CPersistentStore& store, DT_VectorDrawingCommand::Info const& info)
{
    store << info.key.sceneId << info.key.levelId.GetValue() << info.key.drawingId.GetValue();
    store << static_cast<unsigned int>(info.event.type) << info.event.from << info.event.to;
    store << info.data << info.place.levels << info.place.cell;
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, DT_VectorDrawingCommand::Info& info)
{
    int level = -1;
    int drawing = -1;
    unsigned int type = 0;
    store >> info.key.sceneId >> level >> drawing >> type;
    // Checked before the cast; Move must stay the highest event type, or records of a type added
    // after it are refused.
    if (type > DT_VectorDrawingCommand::Event::Move)
        store.ThrowUnexpectedData();
    info.key.levelId = level;
    info.key.drawingId = drawing;
    info.event.type = static_cast<DT_VectorDrawingCommand::Event::Type>(type);
    store >> info.event.from >> info.event.to >> info.data >> info.place.levels >> info.place.cell;
    return store;
}
