/*
 * Shows frames of media objects along the timeline of one element. The element's content is
 * m_sequences, sorted by start and free of overlaps; m_cellCol is an index derived from it that
 * gives a sequence number for each frame. Queries go through that index, convert the scene frame
 * to a media frame and pass it to the media object. Edits change m_sequences first and must then
 * rebuild the index, directly through BuildCellCol or by way of MergeAdjacentSequences; until then
 * frame lookups are out of date.
 */
#include "AS_MediaLinkLevelObj.h"

#include "AS_MediaManager.h"
#include "AS_SoundCol.h"
#include "AS_Strings.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_DropMode.h"
#include "SP_Cube.h"
#include "UT_FormatMessage.h"

#include <algorithm>

namespace {
// A damaged stream could name frames far beyond any scene; the cell column
// has one entry per frame.
constexpr unsigned int kMaxMediaLinkFrames = 1u << 22;

// Written by id only: the type has no name in the registry.
CPersistentType<AS_MediaLinkLevelObj> s_mediaLinkLevelType(nullptr);
} // namespace

AS_MediaLinkLevelObj::AS_MediaLinkLevelObj() : AS_BaseLevelElement(nullptr, AS_MEDIA_LINK_LEVEL) {}

AS_MediaLinkLevelObj::AS_MediaLinkLevelObj(const DopeSheetLevelId& id, AS_CommonSoundLevel* common)
    : AS_BaseLevelElement(common, id, AS_MEDIA_LINK_LEVEL)
{
}

AS_MediaLinkLevelObj::AS_MediaLinkLevelObj(const DopeSheetLevelId& id, AS_CommonSoundLevel* common,
                                           AS_CommonPegLevel* pegSource)
    : AS_BaseLevelElement(common, id, AS_MEDIA_LINK_LEVEL, pegSource)
{
}

AS_MediaLinkLevelObj::~AS_MediaLinkLevelObj() = default;

// The new common level takes its id from the element's own id value. The caller receives the new
// element.
AS_MediaLinkLevelObj* AS_MediaLinkLevelObj::BuildLevel(const UT_String& name, const DopeSheetLevelId& id)
{
    return new AS_MediaLinkLevelObj(id, new AS_CommonSoundLevel(name, AS_CommonLevelId(id.GetValue())));
}

AS_CommonSoundLevel* AS_MediaLinkLevelObj::GetCommon() const
{
    return dynamic_cast<AS_CommonSoundLevel*>(AS_ClonableLevel::GetCommon());
}

// Admits just the kind of common level that GetCommon can cast to; with another kind GetCommon
// would return null.
bool AS_MediaLinkLevelObj::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonSoundLevel*>(&common) != nullptr;
}

// ---- streams

void AS_MediaLinkLevelObj::Store(CPersistentStore& store) const
{
    AS_BaseLevelElement::Store(store);
    StoreSequences(store);
}

void AS_MediaLinkLevelObj::Load(CPersistentStore& store)
{
    AS_BaseLevelElement::Load(store);
    LoadSequences(store);
}

void AS_MediaLinkLevelObj::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_BaseLevelElement::StoreWithoutCommon(store);
    StoreSequences(store);
}

void AS_MediaLinkLevelObj::LoadWithoutCommon(CPersistentStore& store)
{
    AS_BaseLevelElement::LoadWithoutCommon(store);
    LoadSequences(store);
}

void AS_MediaLinkLevelObj::StoreSequences(CPersistentStore& store) const
{
    // The count, the sequences and then the properties: LoadSequences depends on this order.
    store.WriteCount(m_sequences.size());
    for (const AS_MediaSequence& sequence : m_sequences)
        store << sequence;
    PropertyStore(store);
}

void AS_MediaLinkLevelObj::LoadSequences(CPersistentStore& store)
{
    m_sequences.clear();
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        AS_MediaSequence sequence;
        // Read in full before any test, so that a rejected sequence still leaves the stream at the
        // start of the next one.
        store >> sequence;
        // A damaged list may overlap or hold sequences ending before they
        // start: such sequences are left out.
        if (sequence.GetStop() <= sequence.GetStart() || sequence.GetStop() > kMaxMediaLinkFrames ||
            !sequence.GetMediaObj())
            continue;
        // Compared with the last sequence kept, not the last one read. This keeps the list sorted
        // and free of overlaps, as BuildCellCol expects.
        if (!m_sequences.empty() && sequence.GetStart() < m_sequences.back().GetStop())
            continue;
        m_sequences.push_back(sequence);
    }
    BuildCellCol();
    PropertyLoad(store, false, true);
}

// ---- frames

void AS_MediaLinkLevelObj::ReplaceSequences(const std::vector<AS_MediaSequence>& sequences)
{
    // Taken as given: the caller must pass sequences sorted by start and without overlaps.
    m_sequences = sequences;
    BuildCellCol();
}

// Fills frames up to a sequence's stop with its index, including the gap before it. Sequences 2 to
// 5 and 7 to 9 give nine entries: 0 for frames 0 to 4 and 1 for frames 5 to 8. A frame in a gap
// therefore points to the sequence that follows, and lookups must compare the start to tell a gap
// from a shown frame.
void AS_MediaLinkLevelObj::BuildCellCol()
{
    m_cellCol.clear();
    if (m_sequences.empty())
        return;
    // The list is sorted, so the last stop is the largest and every index written below fits.
    m_cellCol.resize(m_sequences.back().GetStop());
    unsigned int from = 0;
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        const unsigned int stop = m_sequences[i].GetStop();
        for (unsigned int f = from; f < stop; ++f)
            m_cellCol[f] = static_cast<int>(i);
        from = std::max(from, stop);
    }
}

// Returns the first sequence touching the range from frame to frame + count, or null. With
// sequences 2 to 5 and 7 to 9, frame 5 with count 1 gives null because 7 is not below 6, while
// count 3 gives the second sequence.
const AS_MediaSequence* AS_MediaLinkLevelObj::GetMediaSequenceUnderSeq(int frame, int count) const
{
    // The cast turns a negative frame into a huge value, so one test refuses frames on both sides.
    if (static_cast<unsigned int>(frame) >= m_cellCol.size())
        return nullptr;
    const AS_MediaSequence& sequence = m_sequences[static_cast<std::size_t>(m_cellCol[frame])];
    return int(sequence.GetStart()) < frame + count ? &sequence : nullptr;
}

// The position at which a sequence starting at frame can be inserted without breaking the order,
// provided that frame is empty. Past the last sequence it is the end of the list.
std::size_t AS_MediaLinkLevelObj::IndexForFrame(int frame) const
{
    if (frame < 0)
        return 0;
    if (static_cast<unsigned int>(frame) >= m_cellCol.size())
        return m_sequences.size();
    return static_cast<std::size_t>(m_cellCol[frame]);
}

bool AS_MediaLinkLevelObj::IsEmpty(long first, long last)
{
    // Here last is inclusive, hence the + 1.
    return !GetMediaSequenceUnderSeq(int(first), int(last - first + 1));
}

long AS_MediaLinkLevelObj::FirstFrame() const
{
    return m_sequences.empty() ? 0 : long(m_sequences.front().GetStart());
}

long AS_MediaLinkLevelObj::ComputeMaxRange() const
{
    // The column ends at the last shown frame, so its size less one is that frame's number.
    return m_sequences.empty() ? 0 : long(m_cellCol.size()) - 1;
}

long AS_MediaLinkLevelObj::Range() const
{
    return m_sequences.empty() ? 0 : LastFrame() - FirstFrame() + 1;
}

bool AS_MediaLinkLevelObj::GetCellFrameSequence(int frame, int& mediaFrame) const
{
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(frame, 1);
    if (!sequence)
        return false;
    // Reported from 1, while GetFrameInMediaObj counts from 0. mediaFrame is left untouched when
    // nothing is shown.
    mediaFrame = sequence->GetFrameInMediaObj(frame) + 1;
    return true;
}

// ---- pictures

void AS_MediaLinkLevelObj::Draw(CGraphicOps& ops, int frame)
{
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(frame, 1);
    // With start 10 and link offset 3, scene frame 12 draws media frame 5. Empty frames draw
    // nothing.
    if (sequence && sequence->GetMediaObj())
        sequence->GetMediaObj()->Draw(ops, static_cast<unsigned int>(sequence->GetFrameInMediaObj(frame)));
}

void AS_MediaLinkLevelObj::GetBoundingCube(int frame, SP_Cube& cube) const
{
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(frame, 1);
    if (sequence && sequence->GetMediaObj())
        sequence->GetMediaObj()->GetBoundingCube(
            static_cast<unsigned int>(sequence->GetFrameInMediaObj(frame)), cube);
}

bool AS_MediaLinkLevelObj::IsIntersecting(int frame, const GR_BezierPath2d& path) const
{
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(frame, 1);
    return sequence && sequence->GetMediaObj() &&
           sequence->GetMediaObj()->IsIntersecting(sequence->GetFrameInMediaObj(frame), path);
}

// Flattens the cube to its x and y extent. On an empty frame the corners are those of a cube that
// nothing has extended.
GR_Box2d AS_MediaLinkLevelObj::GetBBox(int frame) const
{
    SP_Cube cube;
    GetBoundingCube(frame, cube);
    VS_Vector min;
    VS_Vector max;
    cube.GetMinCorner(min);
    cube.GetMaxCorner(max);
    GR_Box2d box;
    box.SetPoints(GR_Point2d(min.x, min.y), GR_Point2d(max.x, max.y));
    return box;
}

// Adds one entry for each clip of each sequence, so a media shown by two sequences appears twice,
// with the offset, start and stop of either.
void AS_MediaLinkLevelObj::GetSoundBufferIds(AS_SoundCol& collection, bool onlyStreamed) const
{
    for (const AS_MediaSequence& sequence : m_sequences) {
        if (!sequence.GetMediaObj())
            continue;
        std::vector<MMX_SoundBuffer*> clips;
        sequence.GetMediaObj()->GetSoundBuffers(clips, onlyStreamed);
        for (MMX_SoundBuffer* clip : clips)
            collection.push_back(AS_SoundColElem(clip, int(sequence.GetLinkOffset()),
                                                 int(sequence.GetStart()), int(sequence.GetStop())));
    }
}

// ---- names

bool AS_MediaLinkLevelObj::GetCellName(int frame, UT_String& name) const
{
    name.clear();
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(frame, 1);
    if (!sequence)
        return false;
    // Where the previous frame shows the same media, the cell gets a bar and its media frame
    // number in place of the name. A media "Walk" shown from its first frame over three frames
    // reads "Walk", "| 2", "| 3". Comparing the media alone means a jump within it still shows the
    // bar.
    const AS_MediaSequence* before = frame > 0 ? GetMediaSequenceUnderSeq(frame - 1, 1) : nullptr;
    if (before && before->GetMediaObj() == sequence->GetMediaObj())
        name = UT_FormatMessage(u"| %d", sequence->GetFrameInMediaObj(frame) + 1);
    else if (sequence->GetMediaObj())
        name = sequence->GetMediaObj()->GetName();
    return true;
}

void AS_MediaLinkLevelObj::GetCellName(unsigned int frame, AS_MediaName& name)
{
    name.Reset();
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(int(frame), 1);
    if (!sequence || !sequence->GetMediaObj())
        return;
    name.name = sequence->GetMediaObj()->GetName();
    name.cellNames.push_back(UT_FormatMessage(u"%i", sequence->GetFrameInMediaObj(int(frame)) + 1));
}

void AS_MediaLinkLevelObj::GetNameCol(std::vector<AS_MediaName>& names)
{
    for (const AS_MediaSequence& sequence : m_sequences) {
        AS_MediaObj* media = sequence.GetMediaObj();
        // Entries already in the list count too, so a list filled from several elements names a
        // media once. Media are matched by object, not by name.
        if (!media || std::any_of(names.begin(), names.end(),
                                  [media](const AS_MediaName& n) { return n.media.get() == media; }))
            continue;
        // This may load the media. A length of 0 means it could not be loaded, and it is left out.
        const int length = media->GetLength();
        if (length <= 0)
            continue;
        AS_MediaName name;
        name.name = media->GetName();
        name.media = media;
        for (int i = 1; i <= length; ++i)
            name.cellNames.push_back(UT_FormatMessage(u"%i", i));
        names.push_back(name);
    }
}

UT_String AS_MediaLinkLevelObj::GetMediaAnnotation(int frame) const
{
    const AS_MediaSequence* sequence = GetMediaSequenceUnderSeq(frame, 1);
    if (!sequence)
        return UT_String();
    AS_MediaObj* media = sequence->GetMediaObj();
    UT_String path = u"unknown";
    UT_String name;
    UT_String length = AS_LoadString("IDS_AS_MEDIA_NOT_LOADED");
    if (media) {
        name = media->GetName();
        media->GetFullPath(path);
        // Asked first because GetLength would start a load, and an annotation should not cause
        // one.
        if (media->IsLoaded())
            length = UT_FormatMessage(u"%d", media->GetLength());
    }
    const int start = int(sequence->GetStart());
    const int stop = int(sequence->GetStop());
    // Shown from 1: since stop is exclusive, it already equals the number of the last frame. A run
    // from 4 to 9 reads as 5 to 9, five frames.
    return UT_FormatMessage(AS_LoadString("IDS_AS_MEDIA_ANNOT"), name, path, start + 1, stop, stop - start,
                            int(sequence->GetLinkOffset()) + 1, length);
}

// ---- cells

DD_DropMode AS_MediaLinkLevelObj::CellsOnly(int removeMode)
{
    // With these flags cleared the mode concerns frames alone, and the element's motion is not cut
    // along with its cells.
    DD_DropMode mode;
    mode.m_removeMode = removeMode;
    mode.m_velocity = mode.m_motion = mode.m_scaling = mode.m_rotation = mode.m_skew = mode.m_pivotPath =
        false;
    return mode;
}

// Keeps the order by start but neither trims overlaps nor rebuilds the index; the caller has to
// see to both.
void AS_MediaLinkLevelObj::InsertSequence(const AS_MediaSequence& sequence)
{
    m_sequences.insert(std::upper_bound(m_sequences.begin(), m_sequences.end(), sequence), sequence);
}

void AS_MediaLinkLevelObj::CleanupMedia()
{
    if (m_manager)
        m_manager->Cleanup();
}

// Joins neighbours that run on in both scene and media frames, then rebuilds the index, which is
// why the edits below finish here. A held frame is not joined: two one-frame sequences that both
// show media frame 3 stay apart, since the second would need offset 4.
void AS_MediaLinkLevelObj::MergeAdjacentSequences()
{
    for (std::size_t i = 0; i + 1 < m_sequences.size();) {
        if (m_sequences[i].IsAdjacentCompatible(m_sequences[i + 1])) {
            m_sequences[i].MergeAdjacent(m_sequences[i + 1]);
            m_sequences.erase(m_sequences.begin() + std::ptrdiff_t(i + 1));
        } else {
            // Advances only when nothing was joined, so a run of three compatible sequences
            // collapses into one.
            ++i;
        }
    }
    BuildCellCol();
}

// Opens a gap of count frames at frame. A sequence lying across frame is split first: for frame 5
// and count 2, frames 3 to 8 with offset 0 become 3 to 5 with offset 0 and 7 to 10 with offset 2.
void AS_MediaLinkLevelObj::MoveAllMediaSequenceAfterFrame(int frame, int count)
{
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        AS_MediaSequence& sequence = m_sequences[i];
        const int start = int(sequence.GetStart());
        const int stop = int(sequence.GetStop());
        if (start < frame && stop > frame) {
            AS_MediaSequence rest(sequence.GetMediaObj(), unsigned(frame), unsigned(stop),
                                  sequence.GetLinkOffset() + unsigned(frame - start));
            sequence.SetStop(unsigned(frame));
            // The insertion may reallocate the list, so the reference to the sequence must not be
            // used after it.
            m_sequences.insert(m_sequences.begin() + std::ptrdiff_t(i + 1), rest);
        }
    }
    for (AS_MediaSequence& sequence : m_sequences)
        if (int(sequence.GetStart()) >= frame)
            sequence.Move(count);
    BuildCellCol();
}

void AS_MediaLinkLevelObj::CreateCells(int frame, bool insert, int count)
{
    // An empty cell is the absence of a sequence, so without insertion there is nothing to create.
    if (insert)
        MoveAllMediaSequenceAfterFrame(frame, count);
}

// Removes the frames from first up to end and, when closing up, pulls later frames left by count.
// Deleting two frames at 3 from 0 to 10 with offset 0 leaves 0 to 3 and, with offset 5, either 5
// to 10 when clearing or 3 to 8 when closing up. Peg keys are deleted too if the mode asks for any
// peg function.
void AS_MediaLinkLevelObj::DeleteCells(int first, int count, const DD_DropMode& mode)
{
    const int end = first + count;
    const bool closeUp = mode.m_removeMode == DD_DropMode::kRemoveAndClose;
    for (std::size_t i = 0; i < m_sequences.size();) {
        AS_MediaSequence& sequence = m_sequences[i];
        const int s = int(sequence.GetStart());
        const int e = int(sequence.GetStop());
        if (s < first) {
            if (e > end) {
                AS_MediaSequence rest(sequence.GetMediaObj(), unsigned(closeUp ? first : end),
                                      unsigned(closeUp ? e - count : e),
                                      unsigned(end - s) + sequence.GetLinkOffset());
                sequence.SetStop(unsigned(first));
                m_sequences.insert(m_sequences.begin() + std::ptrdiff_t(i + 1), rest);
                // Skips the new right-hand part, which is already at its final place; handling it
                // again would cut or shift it twice.
                i += 2;
                continue;
            }
            if (e > first)
                sequence.SetStop(unsigned(first));
        } else if (e <= end) {
            // The next sequence moves into this index, so i is not advanced. The erased sequence's
            // reference is gone before the manager is asked to clean up.
            m_sequences.erase(m_sequences.begin() + std::ptrdiff_t(i));
            CleanupMedia();
            continue;
        } else if (end > s) {
            // Loses its head: the offset grows by the frames cut, so the remaining frames still
            // show the same media frames.
            sequence.SetLinkOffset(sequence.GetLinkOffset() + unsigned(end - s));
            sequence.SetStart(unsigned(closeUp ? first : end));
            sequence.SetStop(unsigned(closeUp ? e - count : e));
        } else if (closeUp) {
            sequence.Move(-count);
        }
        ++i;
    }
    // Closing up can bring sequences together that continue each other, and the index must be
    // rebuilt in either mode.
    MergeAdjacentSequences();
    if (mode.IsAnyPegFunction())
        DeletePegCells(first, count, mode, first);
}

void AS_MediaLinkLevelObj::SetCellName(const AS_MediaName& name, int mediaFrame, unsigned int first,
                                       unsigned int count)
{
    // A name without media leaves the cells as they are.
    if (name.media)
        SetCellName(name.media.get(), mediaFrame, first, count);
}

void AS_MediaLinkLevelObj::SetCellName(AS_MediaObj* media, int mediaFrame, unsigned int first,
                                       unsigned int count)
{
    // Hold a reference: clearing the frames may let go of the last sequence showing it.
    const UT_SharedPtr<AS_MediaObj> held(media);
    DeleteCells(int(first), int(count), CellsOnly(DD_DropMode::kClear));
    // Valid because DeleteCells has just rebuilt the index. Inside the loop the index is out of
    // date, so the position is counted on by hand.
    std::size_t at = IndexForFrame(int(first));
    // One-frame sequences with the same offset hold a single media frame: mediaFrame 4 over frames
    // 10 to 12 gives three sequences, each with offset 4.
    for (unsigned int f = first; f < first + count; ++f)
        m_sequences.insert(m_sequences.begin() + std::ptrdiff_t(at++),
                           AS_MediaSequence(media, f, f + 1, unsigned(mediaFrame)));
    MergeAdjacentSequences();
}

// Returns how many consecutive frames hold the same media frame and moves frame back to the first
// of them. With one-frame sequences at 4, 5 and 6, all of offset 3, asking at frame 5 returns 3
// and sets frame to 4. Outside the column it returns 1 and leaves frame alone.
int AS_MediaLinkLevelObj::GetCurrentExposure(int& frame)
{
    if (frame < 0 || static_cast<std::size_t>(frame) >= m_cellCol.size())
        return 1;
    std::size_t index = static_cast<std::size_t>(m_cellCol[frame]);
    const AS_MediaSequence& shown = m_sequences[index];
    // In a gap the result is the number of empty frames left before the next sequence, and frame
    // is not moved back to the gap's start.
    if (int(shown.GetStart()) > frame)
        return int(shown.GetStart()) - frame;
    const int m = shown.GetFrameInMediaObj(frame);
    const AS_MediaObj* media = shown.GetMediaObj();
    int p = frame;
    while (index > 0) {
        const AS_MediaSequence& before = m_sequences[index - 1];
        // The hold goes on to the left if the earlier sequence ends exactly at p and its last
        // frame shows m. A longer sequence contributes just that last frame.
        if (int(before.GetStop()) != p || before.GetMediaObj() != media ||
            before.GetFrameInMediaObj(p - 1) != m)
            break;
        --p;
        --index;
    }
    int q = p;
    while (index + 1 < m_sequences.size()) {
        const AS_MediaSequence& next = m_sequences[index + 1];
        // To the right, the current sequence must end at q + 1 and the next one begin there with
        // media frame m, which is its link offset.
        if (int(m_sequences[index].GetStop()) != q + 1 || int(next.GetStart()) != q + 1 ||
            next.GetMediaObj() != media || int(next.GetLinkOffset()) != m)
            break;
        ++q;
        ++index;
    }
    frame = p;
    return q + 1 - p;
}

int AS_MediaLinkLevelObj::GetRangeTiming(const int& first, const int& last, std::vector<int>& lengths)
{
    int p = first;
    while (p >= 0 && static_cast<std::size_t>(p) < m_cellCol.size() && p <= last) {
        // p is moved back to the start of its hold, so adding n lands on the frame after it. The
        // first and last holds are therefore counted whole, even where the range cuts them, and
        // the returned frame can lie well past last. Gaps add their lengths as well.
        const int n = GetCurrentExposure(p);
        lengths.push_back(n);
        p += n;
    }
    return p;
}

// Gives each held media frame met within count frames the new exposure. With media frames 0, 0, 1,
// 1 from frame 0, a count of 4 and an exposure of 3 produce 0, 0, 0, 1, 1, 1, with firstOut 0 and
// lastOut 6, one past the last frame. A start beyond the column sets both outputs to -1.
void AS_MediaLinkLevelObj::SetTiming(unsigned int frame, int count, int exposure, int& firstOut, int& lastOut)
{
    if (frame >= m_cellCol.size()) {
        firstOut = lastOut = -1;
        return;
    }
    int p = int(frame);
    int remaining = count;
    bool firstTime = true;
    while (remaining > 0) {
        int s = p;
        const int n = GetCurrentExposure(s);
        // The frames of this hold from p onwards. remaining is counted in frames of the old
        // timing, so the new exposure does not change how many holds are reached.
        const int r = n - (p - s);
        if (firstTime)
            firstOut = s;
        firstTime = false;
        if (static_cast<std::size_t>(s) >= m_cellCol.size())
            break;
        const AS_MediaSequence& shown = m_sequences[static_cast<std::size_t>(m_cellCol[s])];
        // Gaps keep their length and are stepped over.
        if (p < int(shown.GetStart())) {
            remaining -= r;
            p += r;
            continue;
        }
        // Media frame and media are taken before DeleteCells, which changes the list that shown
        // refers into and may release the last reference to the media.
        const int m = shown.GetFrameInMediaObj(s);
        const UT_SharedPtr<AS_MediaObj> media(shown.GetMediaObj());
        DeleteCells(s, n, CellsOnly(DD_DropMode::kRemoveAndClose));
        // Room is made anew after the old hold is closed up, so later sequences end up shifted by
        // exposure - n.
        CreateCells(s, true, exposure);
        std::size_t at = IndexForFrame(s);
        for (int i = 0; i < exposure; ++i)
            m_sequences.insert(
                m_sequences.begin() + std::ptrdiff_t(at++),
                AS_MediaSequence(media.get(), unsigned(s + i), unsigned(s + i + 1), unsigned(m)));
        MergeAdjacentSequences();
        remaining -= r;
        p = s + exposure;
    }
    lastOut = p;
}

// Restarts the touched sequences at media frame 0 and runs them to the media's full length, or to
// the start of the next sequence if that comes first. A media of 24 frames starting at 10 ends at
// 34, or at 30 if another sequence begins there. Returns whether anything changed.
bool AS_MediaLinkLevelObj::ExtendSequenceUnderSeq(int frame, int count)
{
    bool changed = false;
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        AS_MediaSequence& sequence = m_sequences[i];
        if (int(sequence.GetStop()) <= frame || int(sequence.GetStart()) > frame + count ||
            !sequence.GetMediaObj())
            continue;
        unsigned int stop = sequence.GetStart() + unsigned(sequence.GetMediaObj()->GetLength());
        if (i + 1 < m_sequences.size())
            stop = std::min(stop, m_sequences[i + 1].GetStart());
        // A media that cannot be loaded has length 0; its sequence stays as it was.
        if (stop <= sequence.GetStart())
            continue;
        changed = changed || sequence.GetLinkOffset() != 0 || sequence.GetStop() != stop;
        sequence.SetLinkOffset(0);
        sequence.SetStop(stop);
    }
    BuildCellCol();
    return changed;
}

void AS_MediaLinkLevelObj::SetElementStartFrame(int frame)
{
    // The same shift is applied throughout, so gaps are kept: 2 to 5 and 7 to 9 moved to frame 10
    // become 10 to 13 and 15 to 17. The frame must not be negative, as starts are unsigned.
    const int delta = frame - int(FirstFrame());
    for (AS_MediaSequence& sequence : m_sequences)
        sequence.Move(delta);
    BuildCellCol();
}

void AS_MediaLinkLevelObj::PurgeForDelete()
{
    // The references are dropped before the manager cleans up, so this element no longer counts as
    // a user of its media.
    m_sequences.clear();
    BuildCellCol();
    CleanupMedia();
}

// ---- copies

AS_ClonableLevel* AS_MediaLinkLevelObj::Clone(const DopeSheetLevelId& id, bool withData) const
{
    // A clone shares the common level and is built on the same peg level, whereas Duplicate
    // creates a common level of its own under the new name.
    auto* clone = new AS_MediaLinkLevelObj(id, GetCommon(), GetCommonPegLevel());
    AS_BaseLevelElement::CloneCore(clone);
    if (withData)
        CloneData(clone);
    return clone;
}

AS_ClonableLevel* AS_MediaLinkLevelObj::Duplicate(const UT_String& name, DopeSheetLevelId id,
                                                  bool withData) const
{
    auto* copy = new AS_MediaLinkLevelObj(id, new AS_CommonSoundLevel(name, AS_CommonLevelId(id.GetValue())),
                                          GetCommonPegLevel());
    AS_BaseLevelElement::CloneCore(copy);
    if (withData)
        CloneData(copy);
    return copy;
}

void AS_MediaLinkLevelObj::CloneData(AS_DopeSheetLevelObj* other) const
{
    auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(other);
    if (!link)
        return;
    AS_BaseLevelElement::CloneData(link);
    // The copied sequences refer to the same media objects, with one more reference each; no media
    // scene is duplicated. The index can be copied as it stands because it matches the copied
    // list.
    link->m_sequences = m_sequences;
    link->m_cellCol = m_cellCol;
    link->m_manager = m_manager;
}
