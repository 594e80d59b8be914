/*
 * Places sounds on the frames of a scene as a sorted list of cells, and edits, measures and copies
 * them. A cell covers its start frame up to, but not including, its stop frame. Copying a cell
 * copies just the pointer to its clip, while Clone makes a new clip, so the level deletes clips by
 * hand wherever cells leave the list. Frame edits first split the cells at the borders, then shift
 * or remove whole cells. Inserting or erasing moves elements of the vector, so a cell pointer must
 * be looked up again afterwards.
 */
#include "AS_SoundLevel.h"

#include "AS_LipSyncEngine.h"
#include "AS_SoundFileManager.h"
#include "CAnimationSetObj.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_DropMode.h"

#include <algorithm>
#include <cmath>

namespace {
CPersistentType<AS_SoundLevel> s_soundLevelType("AS_SoundLevel");
CPersistentType<AS_CommonSoundLevel> s_commonSoundLevelType("AS_CommonSoundLevel");

// One sample at 22050 Hz: the in points of two cells that continue each other.
constexpr double kContinuityTolerance = 4.5351473e-5;
} // namespace

AS_SoundLevel::AS_SoundLevel() : AS_ClonableLevel(nullptr, AS_SOUND_LEVEL) {}

AS_SoundLevel::AS_SoundLevel(const DopeSheetLevelId& id, AS_CommonSoundLevel* common)
    : AS_ClonableLevel(common, id, AS_SOUND_LEVEL)
{
}

AS_SoundLevel::~AS_SoundLevel()
{
    DeleteAllCells();
}

// The common part gets an id of the same value as the level's. Clone later shares this common
// part, while Duplicate builds a new one.
AS_SoundLevel* AS_SoundLevel::BuildLevel(const UT_String& name, const DopeSheetLevelId& id)
{
    return new AS_SoundLevel(id, new AS_CommonSoundLevel(name, AS_CommonLevelId(id.GetValue())));
}

int AS_SoundLevel::GetFrameRate()
{
    return CAnimationSetObj::s_pAS ? CAnimationSetObj::s_pAS->GetFrameRate() : 12;
}

void AS_SoundLevel::DeleteAllCells()
{
    // Clearing the vector does not free the clips, so they go first.
    for (AS_DopeSheetSoundCell& cell : m_cells)
        delete cell.GetSoundBuffer();
    m_cells.clear();
}

bool AS_SoundLevel::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonSoundLevel*>(&common) != nullptr;
}

void AS_SoundLevel::ClearModifiedFlag(bool flag)
{
    // A level made by the default constructor has no common part until one is set.
    if (GetCommon())
        GetCommon()->ClearModifiedFlag(flag);
}

// ---- frames

long AS_SoundLevel::FirstFrame() const
{
    return m_cells.empty() ? 0 : m_cells.front().GetStartFrame();
}

long AS_SoundLevel::LastFrame() const
{
    // The stop frame is exclusive: a single cell from 5 to 9 has first frame 5, last frame 8 and
    // range 4. An empty level also answers 0 here, so Range is what tells it from a level with one
    // cell on frame 0.
    return m_cells.empty() ? 0 : m_cells.back().GetStopFrame() - 1;
}

long AS_SoundLevel::Range() const
{
    return m_cells.empty() ? 0 : LastFrame() - FirstFrame() + 1;
}

bool AS_SoundLevel::IsEmpty(long first, long last)
{
    // Overlap test with an inclusive last and an exclusive stop: a cell from 5 to 9 leaves 9 to 12
    // empty but not 8 to 12.
    for (const AS_DopeSheetSoundCell& cell : m_cells)
        if (cell.GetStartFrame() <= last && cell.GetStopFrame() > first)
            return false;
    return true;
}

bool AS_SoundLevel::IsEditable(long first, long last)
{
    for (const AS_DopeSheetSoundCell& cell : m_cells) {
        if (cell.IsEditable())
            continue;
        const auto contains = [&](long f) { return cell.GetStartFrame() <= f && f < cell.GetStopFrame(); };
        // A locked cell touched by either end of the range allows the edit only when the range is
        // exactly that cell. For a locked cell from 5 to 9, the range 5 to 8 passes and 5 to 6
        // does not. A locked cell that lies strictly between both ends does not decide the answer.
        if (contains(first) || contains(last))
            return first == cell.GetStartFrame() && last + 1 == cell.GetStopFrame();
    }
    return true;
}

const AS_DopeSheetSoundCell* AS_SoundLevel::GetSoundCellAt(int frame) const
{
    // Where one cell stops at the frame on which the next starts, that frame belongs to the next
    // one.
    for (const AS_DopeSheetSoundCell& cell : m_cells)
        if (cell.GetStartFrame() <= frame && frame < cell.GetStopFrame())
            return &cell;
    return nullptr;
}

AS_DopeSheetSoundCell* AS_SoundLevel::GetSoundCellAt(int frame)
{
    // The cast only takes back the const added by as_const, since this object is not const itself.
    return const_cast<AS_DopeSheetSoundCell*>(std::as_const(*this).GetSoundCellAt(frame));
}

int AS_SoundLevel::GetSoundCellType(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    return !cell ? 2 : cell->InLipSyncMode() ? 0 : 1;
}

bool AS_SoundLevel::GetSoundRangeAt(long frame, long& first, long& last) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(int(frame));
    if (!cell)
        return false;
    // Both results are inclusive, and they stay untouched when no cell covers the frame.
    first = cell->GetStartFrame();
    last = cell->GetStopFrame() - 1;
    return true;
}

long AS_SoundLevel::FindSoundStartFrame(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    // -1 marks the lack of a cell, because 0 is a valid start frame.
    return cell ? cell->GetStartFrame() : -1;
}

MMX_SoundBuffer* AS_SoundLevel::GetBufferAt(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    return cell ? cell->GetSoundBuffer() : nullptr;
}

UT_SharedPtr<MMX_SoundData> AS_SoundLevel::GetSoundData(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    return cell ? cell->GetSoundData() : nullptr;
}

bool AS_SoundLevel::GetSoundDesc(long frame, MMX_SoundBufferDesc* desc) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(int(frame));
    return cell && cell->GetProperties(desc);
}

bool AS_SoundLevel::SetSoundDesc(long frame, MMX_SoundBufferDesc* desc)
{
    AS_DopeSheetSoundCell* cell = GetSoundCellAt(int(frame));
    // The list is not sorted again here, so a changed start or stop must keep the cell between its
    // neighbours.
    return cell && cell->SetProperties(desc);
}

bool AS_SoundLevel::GetCellName(int frame, UT_String& name) const
{
    name.clear();
    const MMX_SoundBuffer* clip = GetBufferAt(frame);
    if (!clip)
        return false;
    name = clip->GetSoundName();
    return true;
}

void AS_SoundLevel::GetBuffers(std::vector<MMX_SoundBuffer*>& clips) const
{
    for (const AS_DopeSheetSoundCell& cell : m_cells)
        if (cell.GetSoundBuffer())
            clips.push_back(cell.GetSoundBuffer());
}

void AS_SoundLevel::GetSoundCellList(std::vector<AS_DopeSheetSoundCell>& cells) const
{
    // Sized beforehand because Clone fills an existing cell. What the list held is dropped without
    // deleting its clips.
    cells.assign(m_cells.size(), AS_DopeSheetSoundCell());
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i].Clone(cells[i]);
}

void AS_SoundLevel::SetSoundCellList(const std::vector<AS_DopeSheetSoundCell>& cells)
{
    // The old clips are deleted before the new cells come in, so the list passed must not hold
    // clips that this level still owns. GetSoundCellList gives clones that meet this rule.
    DeleteAllCells();
    m_cells = cells;
    std::stable_sort(m_cells.begin(), m_cells.end());
}

bool AS_SoundLevel::Remove(AS_DopeSheetSoundCell* cell)
{
    // Compared by address, so the pointer must be to an element of this level's list; a copy of a
    // cell is not found and nothing is removed.
    const auto it = std::find_if(m_cells.begin(), m_cells.end(),
                                 [cell](const AS_DopeSheetSoundCell& c) { return &c == cell; });
    if (it != m_cells.end()) {
        delete it->GetSoundBuffer();
        m_cells.erase(it);
    }
    return true;
}

bool AS_SoundLevel::Remove(int frame)
{
    if (AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame))
        Remove(cell);
    return true;
}

void AS_SoundLevel::PurgeForDelete()
{
    DeleteAllCells();
}

// ---- lip-sync

int AS_SoundLevel::GetLipSyncInfo(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    int code = 0;
    UT_String name;
    // 0 also stands for a frame without a cell or without lip-sync data.
    return cell && cell->GetLipSyncInfo(frame, code, name) ? code : 0;
}

bool AS_SoundLevel::GetLipSyncName(int frame, UT_String& name) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    int code = 0;
    name.clear();
    return cell && cell->GetLipSyncInfo(frame, code, name);
}

void AS_SoundLevel::SetLipSyncInfo(int frame, int code)
{
    if (AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame))
        cell->SetLipSyncInfo(frame, code, true);
}

void AS_SoundLevel::SetLipSyncName(int frame, const UT_String& name)
{
    if (AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame))
        cell->SetLipSyncInfo(frame, name);
}

bool AS_SoundLevel::InLipSyncMode(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    return cell && cell->InLipSyncMode();
}

bool AS_SoundLevel::IsLipSyncValid(int frame) const
{
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    return cell && cell->LipSyncIsValid();
}

void AS_SoundLevel::SetActiveLipSync(int frame, bool on)
{
    AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    if (!cell)
        return;
    cell->SetLipSyncMode(on);
    // Data that exists already is kept when the mode is switched on again, so codes set by hand
    // are not computed over.
    if (on && !cell->LipSyncInfoExist())
        ComputeLipSync(frame);
}

void AS_SoundLevel::ComputeLipSync(int frame)
{
    AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    if (!cell)
        return;
    AS_LipSyncEngine* engine = UT_Link<AS_LipSyncEngine>::Get();
    // Without an engine or a clip nothing can be computed, so the cell's old data is cleared
    // instead of being left to look current.
    if (engine && cell->GetSoundBuffer())
        engine->ComputeLipSync(cell, GetFrameRate());
    else
        cell->ClearLipSync(false);
}

void AS_SoundLevel::ValidateLipSync(int frame)
{
    if (AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame))
        cell->ValidateLipSync();
}

bool AS_SoundLevel::ContainLipSync() const
{
    return std::any_of(m_cells.begin(), m_cells.end(),
                       [](const auto& cell) { return cell.LipSyncInfoExist(); });
}

bool AS_SoundLevel::CheckLipSync() const
{
    // Cells outside lip-sync mode do not count, and a level without cells passes. UpdateLipSync
    // recomputes just the cells that fail this test.
    return std::none_of(m_cells.begin(), m_cells.end(),
                        [](const auto& cell) { return cell.InLipSyncMode() && !cell.LipSyncIsValid(); });
}

void AS_SoundLevel::UpdateLipSync()
{
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].InLipSyncMode() && !m_cells[i].LipSyncIsValid())
            ComputeLipSync(int(m_cells[i].GetStartFrame()));
}

// ---- waveforms

bool AS_SoundLevel::GetInfoForWaveCell(int frame, double& t0, double& t1, double& t1c) const
{
    MMX_SoundBufferDesc desc;
    const AS_DopeSheetSoundCell* cell = GetSoundCellAt(frame);
    if (!cell || !cell->GetProperties(&desc))
        return false;
    const double rate = GetFrameRate();
    // Frames become seconds of the sound, counted from the in point. At 12 frames a second, frame
    // 13 of a cell that starts at 10 with in 0.5 gives t0 = 3 / 12 + 0.5 = 0.75. Loops are not
    // folded back, so past the out point t1c can lie below t0.
    t0 = (frame - cell->GetStartFrame()) / rate + desc.in;
    t1 = t0 + 1.0 / rate;
    t1c = std::min(t1, double(desc.out));
    return true;
}

void AS_SoundLevel::GetWaveFormAmplitude(long first, long last, WaveForm& pairs, bool& stereo) const
{
    pairs.clear();
    stereo = false;
    const long end = last + 1;
    const long rate = GetFrameRate();
    const auto fillTo = [&](long f) {
        // Multiplied before dividing, so rounding does not add up over the frames: at 24 frames a
        // second, frame offset 1 maps to pair 62 and offset 2 to pair 125.
        const auto target =
            static_cast<std::size_t>(std::max(0L, (f - first) * kWaveformPairsPerSecond / rate));
        // Only lengthens: gaps become silence, and pairs already taken from a clip are not cut.
        if (pairs.size() < target)
            pairs.resize(target, {0, 0});
    };
    long f = first;
    while (f < end) {
        const AS_DopeSheetSoundCell* cell = GetSoundCellAt(int(f));
        if (!cell || !cell->GetSoundBuffer()) {
            ++f;
            continue;
        }
        fillTo(f);
        const MMX_SoundBufferDesc& desc = cell->GetSoundBuffer()->GetProperties();
        // The length in seconds of one pass through the clip; the cell repeats it loopCount times.
        const double pass = double(desc.out) - double(desc.in);
        const long stop = std::min<long>(cell->GetStopFrame(), end);
        // A clip without length has no waveform.
        if (pass > 0.0) {
            const double t = double(f - cell->GetStartFrame()) / rate;
            const double total = pass * desc.loopCount;
            // The sound ends with its last pass, with the cell or with the requested range,
            // whichever comes first.
            const double tEnd = std::min(total, double(stop - cell->GetStartFrame()) / rate);
            // Finds the pass in which the range begins. With in 1, out 3, three loops, 12 frames a
            // second and a range from frame 30 to stop 60 of a cell starting at 0: pass is 2, t is
            // 2.5, k is 1 and s0 is 0.5. The loop then reads seconds 1.5 to 3, and in the next
            // pass 1 to 2, together the 2.5 seconds of those 30 frames.
            auto k = static_cast<std::uint32_t>(std::trunc(t / pass));
            double s0 = t - k * pass;
            // Only the first pass can begin part of the way in, so s0 falls to 0 for the later
            // ones.
            for (; k < desc.loopCount; ++k, s0 = 0.0) {
                const double e = std::min(double(desc.out), tEnd + desc.in - k * pass);
                const double s = desc.in + s0;
                // The pass would begin after the end time, so this one and those after it add
                // nothing.
                if (s > e)
                    break;
                MMX_SoundBuffer::range range;
                float duration = 0.0f;
                bool isStereo = false;
                if (cell->GetSoundBuffer()->GetWaveFormAmplitude(range, float(s), float(e), duration,
                                                                 isStereo)) {
                    // One stereo clip is enough to mark the whole range as stereo.
                    stereo = stereo || isStereo;
                    pairs.insert(pairs.end(), range.first, range.second);
                }
            }
        }
        f = stop;
    }
    // Pads the silence after the last clip, so the result reaches the end of the range.
    fillTo(f);
}

// ---- cell edits

void AS_SoundLevel::ShiftSoundCell(AS_DopeSheetSoundCell* cell, int n)
{
    MMX_SoundBufferDesc desc;
    if (!cell || !cell->GetProperties(&desc))
        return;
    // Worked out as signed numbers so that a negative n can be added: start 10 with n = -3 gives
    // 7. The result must not fall below 0, as the field is unsigned.
    desc.start = std::uint32_t(long(desc.start) + n);
    desc.stop = std::uint32_t(long(desc.stop) + n);
    cell->SetProperties(&desc);
}

void AS_SoundLevel::MoveAllSoundCellAfterFrame(int from, int to, int n)
{
    const auto shift = [&](AS_DopeSheetSoundCell& cell) {
        // Chosen by start frame alone: a cell that begins before from stays where it is even if it
        // reaches past it. Callers therefore split at that frame first.
        if (cell.GetStartFrame() >= from && cell.GetStartFrame() <= to)
            ShiftSoundCell(&cell, n);
    };
    // Moving right begins with the last cell and moving left with the first, so a cell does not
    // land on a neighbour that is still to be moved.
    if (n > 0)
        std::for_each(m_cells.rbegin(), m_cells.rend(), shift);
    else
        std::for_each(m_cells.begin(), m_cells.end(), shift);
}

void AS_SoundLevel::SplitSoundCell(AS_DopeSheetSoundCell* cell, long frame)
{
    // Splitting at the first frame or at the stop would leave an empty half, so it does nothing. A
    // null cell is allowed, which lets callers pass the result of GetSoundCellAt directly.
    if (!cell || !(cell->GetStartFrame() < frame && frame < cell->GetStopFrame()))
        return;
    AS_DopeSheetSoundCell second;
    // Cloned before either trim, so both halves begin as the full cell and own separate clips.
    // Splitting a cell from 0 to 10 at frame 4 takes 6 frames off the end of the first and 4 off
    // the start of the second.
    cell->Clone(second);
    cell->TrimFrameAtEnd(cell->GetStopFrame() - frame);
    second.TrimFrameAtStart(frame - second.GetStartFrame());
    // Comes last, because the insertion can move the elements and leave the cell pointer dangling.
    InsertSorted(second);
}

void AS_SoundLevel::InsertSorted(const AS_DopeSheetSoundCell& cell)
{
    // The list takes over the clip. The start frame must be final before this call, as the place
    // is found by the cells' order.
    m_cells.insert(std::upper_bound(m_cells.begin(), m_cells.end(), cell), cell);
}

void AS_SoundLevel::CreateCells(int frame, bool, int count)
{
    // Opens a gap of count frames: with count 3 at frame 4, a cell from 0 to 10 becomes 0 to 4 and
    // 7 to 13.
    SplitSoundCell(GetSoundCellAt(frame), frame);
    MoveAllSoundCellAfterFrame(frame, int(LastFrame()), count);
}

void AS_SoundLevel::EmptyCells(int first, int count)
{
    SplitSoundCell(GetSoundCellAt(first), first);
    // Looked up after the first split, which may have made the cell found here. Emptying 4 frames
    // from 3 in a cell from 0 to 10 gives 0 to 3, 3 to 7 and 7 to 10, and the loop removes the
    // middle one.
    SplitSoundCell(GetSoundCellAt(first + count), first + count);
    for (int f = first; f < first + count; ++f)
        Remove(f);
}

void AS_SoundLevel::DeleteCells(int first, int count, const DD_DropMode& mode)
{
    EmptyCells(first, count);
    if (mode.m_removeMode != DD_DropMode::kRemoveAndClose)
        return;
    // After EmptyCells no cell starts inside the removed frames, so just the cells behind them
    // move left.
    MoveAllSoundCellAfterFrame(first, int(LastFrame()), -count);
    // Closing the gap can bring pieces of one sound back together, such as the halves that
    // CreateCells pushed apart.
    MergeSoundCells();
}

bool AS_SoundLevel::CanMerge(const AS_DopeSheetSoundCell& a, const AS_DopeSheetSoundCell& b)
{
    // Only clips of one sound continue each other.
    if ((a.GetSoundBuffer() == nullptr) != (b.GetSoundBuffer() == nullptr) ||
        a.GetSoundData() != b.GetSoundData())
        return false;
    MMX_SoundBufferDesc da, db;
    if (!a.GetProperties(&da) || !b.GetProperties(&db))
        return false;
    if (da.stop != db.start || !(da.envelope == db.envelope))
        return false;
    const double rate = GetFrameRate();
    // The in point of b must be where a leaves off: at 12 frames a second, a from 0 to 6 with in 0
    // is continued by b with in 0.5, since 6 / 12 + 0 - 0.5 = 0.
    return std::fabs((double(da.stop) - da.start) / rate + da.in - db.in) <= kContinuityTolerance;
}

void AS_SoundLevel::MergeSoundCells()
{
    // Written as i + 1 < size because size - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < m_cells.size();) {
        AS_DopeSheetSoundCell& a = m_cells[i];
        AS_DopeSheetSoundCell& b = m_cells[i + 1];
        if (!CanMerge(a, b)) {
            ++i;
            continue;
        }
        MMX_SoundBufferDesc da, db;
        a.GetProperties(&da);
        b.GetProperties(&db);
        da.stop = db.stop;
        da.out = db.out;
        // Lengthened before the lip-sync data is copied, so that the frames of b already lie
        // within a.
        a.SetProperties(&da);
        if (b.LipSyncInfoExist()) {
            const bool invalidate = !b.LipSyncIsValid();
            for (long f = db.start; f < long(db.stop); ++f) {
                int code = 0;
                UT_String name;
                if (b.GetLipSyncInfo(f, code, name)) {
                    a.SetLipSyncInfo(f, code, invalidate);
                    a.SetLipSyncInfo(f, name);
                }
            }
        }
        // Must come before the erase, after which b refers to the next cell or to nothing.
        delete b.GetSoundBuffer();
        m_cells.erase(m_cells.begin() + std::ptrdiff_t(i + 1));
        // Starts over, so the longer cell is compared with its new neighbour. This ends because
        // each merge shortens the list by one.
        i = 0;
    }
}

// ---- imports

long AS_SoundLevel::Import(UT_SharedPtr<MMX_SoundData> sound, long frame)
{
    // A null sound is accepted and adds nothing, so the file overload can pass on a failed import
    // unchecked. An occupied frame is refused as well.
    if (!sound || GetSoundCellAt(int(frame)))
        return 0;
    MMX_SoundBuffer* clip = MMX_SoundBuffer::Create(sound, GetFrameRate());
    if (!clip)
        return 0;
    MMX_SoundBufferDesc desc = clip->GetProperties();
    desc.start += std::uint32_t(frame);
    desc.stop += std::uint32_t(frame);
    for (const AS_DopeSheetSoundCell& later : m_cells)
        if (later.GetStartFrame() > frame) {
            // The list is sorted, so the first later cell is the nearest. A clip of 48 frames
            // placed at 10 with a cell at 30 is cut from stop 58 to 30 and the answer is 20.
            desc.stop = std::min<std::uint32_t>(desc.stop, std::uint32_t(later.GetStartFrame()));
            break;
        }
    clip->SetProperties(desc);
    InsertSorted(AS_DopeSheetSoundCell(clip));
    return long(desc.stop) - long(desc.start);
}

long AS_SoundLevel::Import(const PL_FileSpec& file, long frame)
{
    AS_SoundFileManager* sounds = AS_SoundFileManager::GetInstance();
    return sounds ? Import(sounds->CreateImportedFile(file), frame) : 0;
}

long AS_SoundLevel::Import(UT_SharedPtr<MMX_SoundData> sound, const MMX_SoundBufferDesc& desc)
{
    if (!sound || GetSoundCellAt(int(desc.start)))
        return 0;
    // Here the description already holds scene frames, so nothing is shifted or cut. Only its
    // start frame is checked, and the caller must make sure the rest overlaps no later cell.
    MMX_SoundBuffer* clip = MMX_SoundBuffer::Create(sound, desc);
    if (!clip)
        return 0;
    InsertSorted(AS_DopeSheetSoundCell(clip));
    return long(clip->GetProperties().stop) - long(clip->GetProperties().start);
}

bool AS_SoundLevel::DropSound(const unsigned char* bytes, unsigned long count, const UT_String& name,
                              long frame, const DD_DropMode& mode, long& length)
{
    length = 0;
    AS_SoundFileManager* sounds = AS_SoundFileManager::GetInstance();
    UT_SharedPtr<MMX_SoundData> sound = sounds ? sounds->CreateWithPtr(name, bytes, count) : nullptr;
    if (!sound)
        return false;
    // The sound has been added to the project by now, but this mode places no cell and leaves
    // length at 0.
    if (mode.m_pasteMode == DD_DropMode::kReflectedInsert)
        return true;
    if (mode.m_pasteMode != DD_DropMode::kInsert) {
        // True means that the sound was taken. On an occupied frame no cell is added, which shows
        // only in a length of 0.
        length = Import(sound, frame);
        return true;
    }
    // A clip made just for measuring: the cells must move by its length before the real one can be
    // placed.
    std::unique_ptr<MMX_SoundBuffer> measure(MMX_SoundBuffer::Create(sound, GetFrameRate()));
    const long soundLength =
        measure ? long(measure->GetProperties().stop) - long(measure->GetProperties().start) : 0;
    // Without the split, a cell covering the frame would stay there and Import would refuse it.
    // Inserting 8 frames at 5 into a cell from 0 to 20 gives 0 to 5, the sound from 5 to 13, and
    // 13 to 28.
    SplitSoundCell(GetSoundCellAt(int(frame)), frame);
    MoveAllSoundCellAfterFrame(int(frame), int(LastFrame()), int(soundLength));
    Import(sound, frame);
    length = soundLength;
    return true;
}

// ---- copies

AS_ClonableLevel* AS_SoundLevel::Clone(const DopeSheetLevelId& id, bool withData) const
{
    // The clone shares this level's common part. The cast relies on that part being an
    // AS_CommonSoundLevel, the type AcceptsCommon asks for.
    auto* clone = new AS_SoundLevel(id, static_cast<AS_CommonSoundLevel*>(GetCommon()));
    CloneCore(clone);
    if (withData)
        CloneData(clone);
    return clone;
}

AS_ClonableLevel* AS_SoundLevel::Duplicate(const UT_String& name, DopeSheetLevelId id, bool withData) const
{
    // Unlike a clone, the copy gets a common part of its own under the new name.
    auto* copy = new AS_SoundLevel(id, new AS_CommonSoundLevel(name, AS_CommonLevelId(id.GetValue())));
    CloneCore(copy);
    if (withData)
        CloneData(copy);
    return copy;
}

void AS_SoundLevel::CloneData(AS_DopeSheetLevelObj* other) const
{
    AS_ClonableLevel::CloneData(other);
    if (auto* level = dynamic_cast<AS_SoundLevel*>(other)) {
        std::vector<AS_DopeSheetSoundCell> cells;
        // The clones pass to the other level, which then owns their clips; the local list must not
        // delete them. A level of another type receives just the base data.
        GetSoundCellList(cells);
        level->SetSoundCellList(cells);
    }
}
