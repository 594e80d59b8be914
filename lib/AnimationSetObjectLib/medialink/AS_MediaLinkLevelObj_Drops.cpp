// The media-link element in drag payloads: its property record, dragged
// cells and dropped library items.
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaManager.h"
#include "CPersistentStore.h"
#include "DD_DragDataStore.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DropMode.h"

// Writes two property records into one store: the dope-sheet level's first, then the placement
// element's. DropProperties reads them back in the same order, so a change to one method needs the
// matching change in the other.
DD_DragDataStore* AS_MediaLinkLevelObj::CreateLevelProperties()
{
    auto* data = new DD_DragDataStore;
    AS_DopeSheetLevelObj::CreateDragProperties(data->GetStore());
    AS_BaseLevelElement::CreateDragProperties(data->GetStore());
    return data;
}

void AS_MediaLinkLevelObj::DropProperties(CPersistentStore& store, bool apply)
{
    AS_DopeSheetLevelObj::DropProperties(store, apply);
    AS_BaseLevelElement::DropProperties(store, apply);
}

CPersistentObjBase* AS_MediaLinkLevelObj::CreateSequence(long first, long count,
                                                         DB_RegisterObjList& registered,
                                                         const DD_DragMode& mode, const AS_DopeSheetId&)
{
    auto* data = new DD_DragDataStore;
    CPersistentStore& store = data->GetStore();
    // The number of entries goes ahead of the entries, so the matches are counted in a first pass.
    // Both loops must use the same overlap test, or the reader would expect more or fewer entries
    // than were written.
    int overlapping = 0;
    for (const AS_MediaSequence& sequence : m_sequences)
        if (sequence.Overlapping(int(first), int(count)))
            ++overlapping;
    store << overlapping;
    for (const AS_MediaSequence& sequence : m_sequences) {
        if (!sequence.Overlapping(int(first), int(count)))
            continue;
        sequence.GetMediaObj()->Store(store);
        sequence.CreateSequence(store, int(first), int(count), registered);
    }
    data->SetOffset(CreateStartOffset(first, mode));
    return data;
}

bool AS_MediaLinkLevelObj::DropSequence(long first, long count, CPersistentObjBase& data,
                                        const DD_DropMode& mode, DD_SharedCellsBankList&,
                                        DB_RegisterObjList& registered, bool, const AS_DopeSheetId& scene)
{
    // Refused before any cell is touched, so the element stays as it was.
    if (mode.m_pasteMode == DD_DropMode::kReflectedInsert)
        return false;
    if (mode.m_pasteMode == DD_DropMode::kOverwrite)
        DeleteCells(int(first), int(count), CellsOnly(DD_DropMode::kClear));
    else
        MoveAllMediaSequenceAfterFrame(int(first), int(count));

    auto* payload = dynamic_cast<DD_DragDataStore*>(&data);
    if (!payload)
        return false;
    CPersistentStore& store = payload->GetStore();
    store.Rewind();
    int entries = 0;
    store >> entries;
    for (int i = 0; i < entries; ++i) {
        // Each entry is the media object followed by its sequence data, as CreateSequence wrote
        // them. The loaded object is a local that dies with the iteration, so the sequence is
        // given the manager's object instead.
        AS_MediaObj dropped;
        dropped.Load(store);
        if (!m_manager)
            return false;
        AS_MediaSequence sequence;
        sequence.DropSequence(m_manager->FindOrAddMedia(dropped), int(first), store);
        // The test comes after the entry has been read, so a skipped entry still leaves the store
        // at the next one. A sequence with start 12 and stop 12 covers no frame and is not
        // inserted.
        if (sequence.GetMediaObj() && sequence.GetStop() > sequence.GetStart())
            InsertSequence(sequence);
    }
    MergeAdjacentSequences();

    if (mode.IsAnyPegFunction()) {
        const auto* offset = dynamic_cast<const DD_DragOffset*>(payload->GetOffset());
        DropPegMotion(first, count, offset ? offset->GetStartOffset() : GetDroppedStartFrame(), mode,
                      registered, scene);
    }
    return true;
}

bool AS_MediaLinkLevelObj::DropMedia(const TB_TemplateNode& node, int frame, const DD_DropMode& mode,
                                     unsigned int& length)
{
    if (mode.m_pasteMode == DD_DropMode::kReflectedInsert || !m_manager)
        return false;
    // An item not shown anywhere yet is loaded by its first drop.
    AS_MediaObj* media = m_manager->FindOrAddTemplate(node);
    if (!media || !media->Load())
        return false;
    const int mediaLength = media->GetLength();
    AS_MediaSequence sequence(media, unsigned(frame), unsigned(frame + mediaLength), 0);
    if (mode.m_pasteMode == DD_DropMode::kInsert) {
        MoveAllMediaSequenceAfterFrame(frame, mediaLength);
    } else if (GetMediaSequenceUnderSeq(frame, 1)) {
        length = 0;
        return true;
    }
    // Finds the first sequence ordered after the new one; the new one ends where that one starts,
    // which keeps the list free of overlaps. For example, 20 frames dropped at 10 give 10 to 30;
    // with a next start of 24 the stop becomes 24 and length is 14.
    const auto next = std::upper_bound(m_sequences.begin(), m_sequences.end(), sequence);
    if (next != m_sequences.end() && next->GetStart() < sequence.GetStop())
        sequence.SetStop(next->GetStart());
    m_sequences.insert(next, sequence);
    MergeAdjacentSequences();
    // Taken from the local copy, so merging with a neighbour does not change the reported length.
    length = sequence.GetStop() - sequence.GetStart();
    return true;
}
