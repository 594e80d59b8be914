/*
 * Collects drawings by key, each with the cells that show it and, where there is one, its stored
 * content. A selection is filled from an iterator, from single keys or from a stream. The stream
 * operators carry keys and cells only; stored content goes through StoreDrawings and LoadDrawings,
 * which walk the same list in the same order. LoadDrawings therefore needs the drawings to be in
 * place before it is called.
 */
#include "DC_DrawingSelection.h"

#include "AS_CellIterator.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"

namespace {

// The bytes of one drawing and of one cell in the stream.
constexpr unsigned long long kDrawingBytes = 16;
// A drawing takes its three key values and its cell count, a cell its element id and frame. Both
// sizes must follow any change to what operator<< writes, as operator>> checks its counts against
// them.
constexpr unsigned long long kCellBytes = 8;

} // namespace

// Gives BeginCell and EndCell one shared empty list, so that their iterators can be compared when
// there are no cells to show.
const DC_DrawingSelection::CellCol DC_DrawingSelection::s_noCells;

DC_DrawingSelection::DrawingInfo::DrawingInfo(const AS_DrawingKey& key, DD_DragDataStore* stored)
    : m_key(key), m_stored(stored)
{
}

DC_DrawingSelection::DrawingInfo& DC_DrawingSelection::AddDrawing(const AS_DrawingKey& key)
{
    return AddDrawing(key, nullptr);
}

// Without a scene the key keeps its default scene id.
DC_DrawingSelection::DrawingInfo& DC_DrawingSelection::AddDrawing(const AS_CellIterator& iterator,
                                                                  DopeSheetDrawingId drawing)
{
    AS_DrawingKey key;
    if (const CDopeSheetObj* scene = iterator.GetDopeSheet())
        key.sceneId = scene->GetDopeSheetId();
    key.levelId = DopeSheetLevelId(iterator.GetCommonLevelId().GetValue());
    key.drawingId = drawing;
    return AddDrawing(key);
}

// Does not look for duplicates: the same key added twice gives two entries in the list but one in
// m_keys. Callers that need each drawing once must check m_keys first.
DC_DrawingSelection::DrawingInfo& DC_DrawingSelection::AddDrawing(const AS_DrawingKey& key,
                                                                  DD_DragDataStore* stored)
{
    m_keys.insert(key);
    m_drawings.emplace_back(key, stored);
    return m_drawings.back();
}

void DC_DrawingSelection::BuildSelectionFromIterator(const AS_CellIterator& iterator, bool withCells)
{
    const CDopeSheetObj* scene = iterator.GetDopeSheet();
    if (!scene || iterator.IsEmptySelection())
        return;
    // A copy does the walking, so the caller's iterator keeps its position.
    AS_CellIterator walk(iterator);
    if (!walk.TopLeft())
        return;
    walk.FirstFrame();
    do {
        const auto* element = dynamic_cast<const AS_DrawingLevelObj*>(walk.GetCurrentLevelPtr());
        // In a do-while loop, continue goes on to the condition, so the walk still moves to the
        // next column here and to the next frame in the inner loop.
        if (!element)
            continue;
        do {
            const int frame = walk.GetCurrentFrame();
            if (frame < 0)
                continue;
            const DopeSheetDrawingId id = element->GetCellDrawingId(unsigned(frame));
            // -1 marks a cell without a drawing.
            if (id == -1)
                continue;
            const AS_DrawingKey key{scene->GetDopeSheetId(),
                                    DopeSheetLevelId(element->GetCommonLevelId().GetValue()), id};
            // A drawing held over frames 1 to 3 is added once. The key uses the common level id,
            // so columns sharing their drawings do not add it again either.
            if (m_keys.count(key))
                continue;
            DrawingInfo& info = AddDrawing(key);
            if (withCells)
                BuildSelectionFromDrawing(const_cast<CDopeSheetObj*>(scene), info);
        } while (walk.NextFrame());
    } while (walk.NextTopLevel());
}

// Gathers the cells of the whole scene, not just the selected ones. If two elements share the
// common id and both show the drawing at frames 2 and 5, four cells are added.
void DC_DrawingSelection::BuildSelectionFromDrawing(CDopeSheetObj* scene, DrawingInfo& info)
{
    const AS_CommonLevelId common = info.GetCommonLevelId();
    if (!scene || !dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(common)))
        return;
    const DopeSheetDrawingId drawing = info.GetKey().drawingId;
    for (const CDopeSheetObj::LevelListElem& entry : scene->GetLevelList()) {
        const auto* element = dynamic_cast<const AS_DrawingLevelObj*>(entry.GetLevel());
        if (!element || element->GetCommonLevelId() != common)
            continue;
        const std::vector<CDopeSheetCellObj>& cells = element->GetCells();
        for (std::size_t frame = 0; frame < cells.size(); ++frame)
            if (cells[frame].GetDrawingId() == drawing)
                info.AddCell(element->GetLevelId(), unsigned(frame));
    }
}

void DC_DrawingSelection::BuildSelectionFromDrawing(CAnimationSetObj* project, const AS_DrawingKey& key)
{
    CDopeSheetObj* scene = project ? project->GetDopeSheet(key.sceneId) : nullptr;
    if (!scene)
        return;
    // The drawing is added even when no cell turns out to show it.
    BuildSelectionFromDrawing(scene, AddDrawing(key));
}

// Answers cells only when the selection holds exactly one drawing; with none or several the range
// is empty.
DC_DrawingSelection::CellCol::const_iterator DC_DrawingSelection::BeginCell() const
{
    return m_drawings.size() == 1 ? m_drawings.front().BeginCell() : s_noCells.begin();
}

DC_DrawingSelection::CellCol::const_iterator DC_DrawingSelection::EndCell() const
{
    return m_drawings.size() == 1 ? m_drawings.front().EndCell() : s_noCells.end();
}

void DC_DrawingSelection::StoreDrawings(CPersistentStore& store) const
{
    // Each drawing gets an entry, with a null pointer passed for one without stored content, so
    // entries and drawings stay in step for LoadDrawings.
    for (const DrawingInfo& info : m_drawings)
        store.StoreRegisteredObj(info.m_stored.get());
}

void DC_DrawingSelection::LoadDrawings(CPersistentStore& store)
{
    // Objects of other classes stay alive until the end: later entries of
    // the stream may refer to them.
    std::vector<std::unique_ptr<CPersistentObjBase>> others;
    for (DrawingInfo& info : m_drawings) {
        bool isNew = false;
        // A new object gets one owner, either its drawing or the others list. Taking a repeated
        // one again would delete it twice.
        CPersistentObjBase* object = store.LoadRegisteredObj(&isNew);
        // A second reference to an object read before is not taken twice.
        if (!isNew || !object)
            continue;
        if (auto* stored = dynamic_cast<DD_DragDataStore*>(object))
            info.m_stored.reset(stored);
        else
            others.emplace_back(object);
    }
}

CPersistentStore& operator<<(CPersistentStore& store, const DC_DrawingSelection& selection)
{
    store << static_cast<unsigned int>(selection.m_drawings.size());
    for (const DC_DrawingSelection::DrawingInfo& info : selection.m_drawings) {
        store << info.GetKey().sceneId << info.GetKey().levelId << info.GetKey().drawingId;
        store << static_cast<unsigned int>(info.GetCells().size());
        for (const DC_DrawingSelection::CellInfo& cell : info.GetCells())
            store << cell.levelId << cell.frame;
    }
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, DC_DrawingSelection& selection)
{
    // Everything is read into a local selection and moved over at the end, so a throw midway
    // leaves the caller's selection unchanged.
    DC_DrawingSelection read;
    unsigned int drawings = 0;
    store >> drawings;
    // Checked before the loop so that a corrupt count cannot start a huge read. With 40 bytes left
    // at most 40 / 16 = 2 drawings fit, and a count of 3 is rejected.
    if (drawings > store.GetBytesLeft() / kDrawingBytes)
        store.ThrowUnexpectedData();
    for (unsigned int i = 0; i < drawings; ++i) {
        AS_DrawingKey key;
        store >> key.sceneId >> key.levelId >> key.drawingId;
        DC_DrawingSelection::DrawingInfo& info = read.AddDrawing(key);
        unsigned int cells = 0;
        store >> cells;
        // The same bound for cells: 20 bytes left allow 2 of them.
        if (cells > store.GetBytesLeft() / kCellBytes)
            store.ThrowUnexpectedData();
        for (unsigned int c = 0; c < cells; ++c) {
            DC_DrawingSelection::CellInfo cell;
            store >> cell.levelId >> cell.frame;
            info.AddCell(cell.levelId, cell.frame);
        }
    }
    selection = std::move(read);
    return store;
}
