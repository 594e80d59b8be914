/*
 * Holds the sound editor's clips with the selection, zoom and playback range, and tells observers
 * what changed. Getters read a fresh description through Desc; setters fit the wanted value to the
 * clip and its neighbours, write the description back and notify. Clips are expected in order of
 * their start frames and without overlap, stop frames being exclusive; MoveSounds and
 * InsertSoundBuffer keep that order. Range markers stand one above the frame they mark, and
 * FollowEdge carries them along when a clip's edge moves.
 */
#include "SE_SoundLevelDlgData.h"

#include "AS_SoundCol.h"
#include "AS_SoundFileManager.h"
#include "MMX_EnvelopeDesc.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundBufferDesc.h"
#include "MMX_Util.h"
#include "PL_DeviceContext.h"
#include "PL_FileSpec.h"
#include "SE_SoundEditorAsker.h"
#include "UT_LoadString.h"
#include "UT_Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// The longest play a loop count may reach, in seconds.
constexpr float kSoundEditorLongestPlay = 24000.0f;

// Frames are unsigned in a description: without the floor at 0, -1 would become 4294967295.
std::uint32_t SoundEditorFrame(long frame)
{
    return static_cast<std::uint32_t>(std::max(0L, frame));
}

} // namespace

SE_SoundLevelDlgData::SE_SoundLevelDlgData(std::vector<AS_DopeSheetSoundCell>& clips, bool& streamed,
                                           long frameRate, unsigned long soundColour)
    : m_clips(clips), m_streamed(streamed), m_soundColour(soundColour), m_frameRate(frameRate)
{
}

SE_SoundLevelDlgData::~SE_SoundLevelDlgData() = default;

float SE_SoundLevelDlgData::GetPixelPerFrame() const
{
    return m_frameRate > 0 ? GetPixelPerSecond() / static_cast<float>(m_frameRate) : GetPixelPerSecond();
}

// A copy, read anew at each call. Changing it does nothing until SetSoundDesc writes it back.
MMX_SoundBufferDesc SE_SoundLevelDlgData::Desc(int i) const
{
    MMX_SoundBufferDesc desc;
    Cell(i).GetProperties(&desc);
    return desc;
}

MMX_SoundBuffer* SE_SoundLevelDlgData::GetSoundBuffer(int i) const
{
    return Cell(i).GetSoundBuffer();
}

bool SE_SoundLevelDlgData::GetSoundFormat(int i, MMX_SoundData::SoundFormat& format) const
{
    MMX_SoundBuffer* clip = GetSoundBuffer(i);
    return clip && clip->GetSoundFormat(format);
}

void SE_SoundLevelDlgData::GetFileName(int i, UT_String& name) const
{
    MMX_SoundBuffer* clip = GetSoundBuffer(i);
    name = clip ? clip->GetSoundName() : UT_String();
}

long SE_SoundLevelDlgData::GetStartFrame(int i) const
{
    return static_cast<long>(Desc(i).start);
}

long SE_SoundLevelDlgData::GetStopFrame(int i) const
{
    return static_cast<long>(Desc(i).stop);
}

float SE_SoundLevelDlgData::GetStartTime(int i) const
{
    return Desc(i).in;
}

float SE_SoundLevelDlgData::GetStopTime(int i) const
{
    return Desc(i).out;
}

float SE_SoundLevelDlgData::GetVolume(int i) const
{
    return Desc(i).volume;
}

long SE_SoundLevelDlgData::GetLooping(int i) const
{
    return static_cast<long>(Desc(i).loopCount);
}

bool SE_SoundLevelDlgData::GetEnvelope(int i, MMX_EnvelopeDesc& envelope) const
{
    envelope = Desc(i).envelope;
    return !envelope.GetPoints().empty();
}

long SE_SoundLevelDlgData::GetFirstStartFrame() const
{
    return m_clips.empty() ? 0 : GetStartFrame(0);
}

// The last clip by index, which is the last in time because the clips are kept in start order.
long SE_SoundLevelDlgData::GetLastStopFrame() const
{
    return m_clips.empty() ? 0 : GetStopFrame(GetNbOfBuffer() - 1);
}

void SE_SoundLevelDlgData::GetRange(float& start, float& stop) const
{
    start = m_rangeStart;
    stop = m_rangeStop;
}

void SE_SoundLevelDlgData::GetPlaybackRangeSelection(long& start, long& stop) const
{
    start = static_cast<long>(m_rangeStart);
    stop = static_cast<long>(m_rangeStop);
}

float SE_SoundLevelDlgData::Duration(int i) const
{
    MMX_SoundData::SoundFormat format;
    if (GetSoundFormat(i, format))
        return format.duration;
    // Without a readable sound nothing is known beyond the present out point.
    return GetStopTime(i);
}

// A time at or past the out point is refused and gives back the present in point: with in 2 and
// out 5, 6 gives 2, while -1 gives 0.
float SE_SoundLevelDlgData::ClipStartTime(int i, float t) const
{
    t = std::max(t, 0.0f);
    return t >= GetStopTime(i) ? GetStartTime(i) : t;
}

// A time before the in point gives the present out point, and one past the sound's length is cut
// to it. With in 2, out 5 and a length of 8, 10 gives 8 and both 1 and 2 give 5.
float SE_SoundLevelDlgData::ClipStopTime(int i, float t) const
{
    const float in = GetStartTime(i);
    const float out = GetStopTime(i);
    if (t < in)
        t = out;
    t = std::min(t, Duration(i));
    // The out point stays after the in point: an empty clip plays nothing
    // and cannot loop.
    return t > in ? t : out;
}

// The start may touch the previous clip's stop and must leave one frame before its own stop. With
// a previous stop of 10 and an own stop of 20, 5 gives 10 and 25 gives 19.
long SE_SoundLevelDlgData::ClipStartFrame(int i, long f) const
{
    f = std::max(f, 0L);
    if (i > 0)
        f = std::max(f, GetStopFrame(i - 1));
    const long stop = GetStopFrame(i);
    return f >= stop ? stop - 1 : f;
}

// The mirror of ClipStartFrame: the stop may touch the next clip's start and stays at least one
// frame past its own.
long SE_SoundLevelDlgData::ClipStopFrame(int i, long f) const
{
    if (i + 1 < GetNbOfBuffer())
        f = std::min(f, GetStartFrame(i + 1));
    const long start = GetStartFrame(i);
    return f <= start ? start + 1 : f;
}

// Stop is exclusive, so of two clips at 10 to 20 and 20 to 30, frame 20 belongs to the second. -1
// means that no clip covers the frame.
int SE_SoundLevelDlgData::ClipAt(long frame) const
{
    for (int i = 0; i < GetNbOfBuffer(); ++i)
        if (GetStartFrame(i) <= frame && frame < GetStopFrame(i))
            return i;
    return -1;
}

bool SE_SoundLevelDlgData::InsertIsOK(long frame) const
{
    return frame >= 0 && ClipAt(frame) < 0;
}

bool SE_SoundLevelDlgData::GetLipSyncInfo(long frame, UT_String& name, int& code) const
{
    const int i = ClipAt(frame);
    return i >= 0 && Cell(i).GetLipSyncInfo(frame, code, name);
}

bool SE_SoundLevelDlgData::LipSyncExistAtFrame(long frame) const
{
    const int i = ClipAt(frame);
    return i >= 0 && Cell(i).LipSyncInfoExist();
}

void SE_SoundLevelDlgData::Notify(std::uint32_t bits)
{
    SE_UpdateData data;
    data.bits = bits;
    UpdateAllObserver(nullptr, data);
}

void SE_SoundLevelDlgData::SetZoomFactor(float zoom)
{
    zoom = std::clamp(zoom, 0.0f, 1.0f);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    Notify(SE_UpdateData::kZoom);
}

void SE_SoundLevelDlgData::SetSelection(int i)
{
    if (i == m_selection)
        return;
    m_selection = i;
    Notify(SE_UpdateData::kSelection);
}

void SE_SoundLevelDlgData::SetRange(float start, float stop)
{
    const float a = std::max(1.0f, start);
    const float b = std::max(start + 1.0f, stop);
    // SetEdgeFrame and MoveSounds call this without checking for a change, so the test here keeps
    // observers from hearing of a range that stayed put.
    if (a == m_rangeStart && b == m_rangeStop)
        return;
    m_rangeStart = a;
    m_rangeStop = b;
    Notify(SE_UpdateData::kRange);
}

void SE_SoundLevelDlgData::SetSoundDesc(int i, const MMX_SoundBufferDesc& desc)
{
    Cell(i).SetProperties(&desc);
}

void SE_SoundLevelDlgData::SetVolume(int i, float volume)
{
    if (i < 0)
        return;
    MMX_SoundBufferDesc desc = Desc(i);
    volume = std::clamp(volume, 0.0f, 10.0f);
    if (volume == desc.volume)
        return;
    desc.volume = volume;
    SetSoundDesc(i, desc);
}

void SE_SoundLevelDlgData::SetStartTime(int i, float t)
{
    MMX_SoundBufferDesc desc = Desc(i);
    t = ClipStartTime(i, t);
    if (t == desc.in)
        return;
    desc.in = t;
    SetSoundDesc(i, desc);
    Notify(SE_UpdateData::kTimes);
}

void SE_SoundLevelDlgData::SetStopTime(int i, float t)
{
    MMX_SoundBufferDesc desc = Desc(i);
    t = ClipStopTime(i, t);
    if (t == desc.out)
        return;
    desc.out = t;
    SetSoundDesc(i, desc);
    Notify(SE_UpdateData::kTimes);
}

// Moves both times together and keeps their distance while the sound is long enough. With a length
// of 10, -1 and 3 become 0 and 4, and 8 and 12 become 6 and 10; a span longer than the sound
// becomes 0 to 10.
void SE_SoundLevelDlgData::SetStartTimeStopTime(int i, float in, float out)
{
    const float duration = Duration(i);
    if (in < 0.0f) {
        out -= in;
        in = 0.0f;
    }
    if (out > duration) {
        in = std::max(0.0f, duration - (out - in));
        out = duration;
    }
    MMX_SoundBufferDesc desc = Desc(i);
    if (in == desc.in && out == desc.out)
        return;
    if (!(out > in))
        return;
    desc.in = in;
    desc.out = out;
    SetSoundDesc(i, desc);
    Notify(SE_UpdateData::kTimes);
}

// Moves a range marker with a clip edge that went from one frame to another. Markers are one above
// their frame, so 1 comes off first. A marker on the old edge, or one the edge swept over, lands
// on the new edge: from 10 to 15, markers 11 and 13 become 16, while 16 and 20 stay.
float SE_SoundLevelDlgData::FollowEdge(float marker, long from, long to)
{
    const float x = marker - 1.0f;
    const auto a = static_cast<float>(from);
    const auto b = static_cast<float>(to);
    const bool between = (a < x && x < b) || (b < x && x < a);
    return x == a || between ? b + 1.0f : marker;
}

void SE_SoundLevelDlgData::SetEdgeFrame(int i, long f, bool start)
{
    const long old = start ? GetStartFrame(i) : GetStopFrame(i);
    f = start ? ClipStartFrame(i, f) : ClipStopFrame(i, f);
    if (f == old)
        return;
    // Worked out from the fitted frame, not the requested one, so the markers land where the edge
    // really goes.
    const float rangeStart = FollowEdge(m_rangeStart, old, f);
    const float rangeStop = FollowEdge(m_rangeStop, old, f);
    MMX_SoundBufferDesc desc = Desc(i);
    (start ? desc.start : desc.stop) = SoundEditorFrame(f);
    SetSoundDesc(i, desc);
    Notify(SE_UpdateData::kFrames);
    SetRange(rangeStart, rangeStop);
}

void SE_SoundLevelDlgData::SetStartFrame(int i, long f)
{
    SetEdgeFrame(i, f, true);
}

void SE_SoundLevelDlgData::SetStopFrame(int i, long f)
{
    SetEdgeFrame(i, f, false);
}

void SE_SoundLevelDlgData::SetLooping(int i, long count)
{
    MMX_SoundBufferDesc desc = Desc(i);
    const float length = desc.out - desc.in;
    // An empty clip has no loop length: no count means anything.
    if (!(length > 0.0f))
        return;
    // The count may reach what fits in the longest play after one whole sound is taken off: a
    // sound of 4 seconds played in full gives (24000 - 4) / 4 = 5999. The inner max keeps the
    // upper bound from falling below 1, since std::clamp needs ordered bounds.
    const double most = std::trunc((kSoundEditorLongestPlay - Duration(i)) / length);
    count = static_cast<long>(std::clamp(static_cast<double>(count), 1.0, std::max(1.0, most)));
    if (count == static_cast<long>(desc.loopCount))
        return;
    desc.loopCount = static_cast<std::uint32_t>(count);
    // Start plus all repeats in frames: from frame 10, 3 repeats of 2 seconds at 24 frames per
    // second need 10 + 144 = 154. Doubles keep a large product from overflowing an integer.
    const double needed = std::trunc(static_cast<double>(desc.start) + static_cast<double>(length) *
                                                                           static_cast<double>(count) *
                                                                           static_cast<double>(m_frameRate));
    if (needed > static_cast<double>(desc.stop)) {
        // The next clip is not pushed away: if it starts at 120, a needed stop of 154 becomes 120.
        double stop = needed;
        if (i + 1 < GetNbOfBuffer())
            stop = std::min(stop, static_cast<double>(GetStartFrame(i + 1)));
        desc.stop = static_cast<std::uint32_t>(std::min(stop, 4294967295.0));
    }
    SetSoundDesc(i, desc);
    Notify(SE_UpdateData::kLooping);
}

void SE_SoundLevelDlgData::SetEnvelope(int i, const MMX_EnvelopeDesc& envelope)
{
    MMX_SoundBufferDesc desc = Desc(i);
    if (envelope.GetPoints() == desc.envelope.GetPoints())
        return;
    desc.envelope = envelope;
    SetSoundDesc(i, desc);
    Notify(SE_UpdateData::kEnvelope);
}

// newStarts maps clip indices to new start frames; clips not in it stay. The move is all or
// nothing: the first two passes test the whole arrangement before m_clips is touched, and a clash
// returns with no change and no notification.
void SE_SoundLevelDlgData::MoveSounds(const std::map<int, long>& newStarts)
{
    MMX_SoundBuffer* const selected =
        m_selection >= 0 && m_selection < GetNbOfBuffer() ? GetSoundBuffer(m_selection) : nullptr;
    float rangeStart = m_rangeStart;
    float rangeStop = m_rangeStop;

    std::map<long, int> order;
    for (int i = 0; i < GetNbOfBuffer(); ++i) {
        const auto found = newStarts.find(i);
        const long start = found != newStarts.end() ? found->second : GetStartFrame(i);
        if (!order.emplace(start, i).second)
            return; // two clips at one frame
    }

    long previousEnd = 0;
    int rank = 0;
    bool moved = false;
    for (const auto& [start, i] : order) {
        // Starting previousEnd at 0 makes this refuse a negative start along with an overlap. A
        // clip may begin right at the previous end.
        if (previousEnd > start)
            return;
        const long oldStart = GetStartFrame(i);
        const long oldStop = GetStopFrame(i);
        const long end = start + (oldStop - oldStart);
        if (start != oldStart)
            moved = true;
        // Markers follow clips that keep their place in the order. The edge a marker belongs to
        // comes last, so it decides: when a clip moves from 10-20 to 30-40, a range stop of 21 is
        // first swept to 31 by the start edge, then taken to 41 by the stop edge.
        if (i == rank) {
            rangeStart = FollowEdge(rangeStart, oldStop, end);
            rangeStart = FollowEdge(rangeStart, oldStart, start);
            rangeStop = FollowEdge(rangeStop, oldStart, start);
            rangeStop = FollowEdge(rangeStop, oldStop, end);
        }
        previousEnd = end;
        ++rank;
    }
    if (!moved)
        return;

    // Built aside, because the loop still reads the old clips by their old index.
    std::vector<AS_DopeSheetSoundCell> rebuilt;
    rebuilt.reserve(m_clips.size());
    for (const auto& [start, i] : order) {
        AS_DopeSheetSoundCell cell = Cell(i);
        MMX_SoundBufferDesc desc = Desc(i);
        const long length = static_cast<long>(desc.stop) - static_cast<long>(desc.start);
        desc.start = SoundEditorFrame(start);
        desc.stop = SoundEditorFrame(start + length);
        cell.SetProperties(&desc);
        rebuilt.push_back(cell);
    }
    m_clips = std::move(rebuilt);

    int newSelection = -1;
    // Indices may have changed, so the selected clip is found again by its buffer, which relies on
    // a copied cell handing out the same pointer.
    for (int i = 0; selected && i < GetNbOfBuffer(); ++i)
        if (GetSoundBuffer(i) == selected)
            newSelection = i;
    SetSelection(newSelection);
    Notify(SE_UpdateData::kFrames);
    SetRange(rangeStart, rangeStop);
}

void SE_SoundLevelDlgData::ImportSoundBuffer(long frame, SE_SoundEditorAsker& asker)
{
    // The place is tested before the user is asked, so no file is chosen in vain.
    if (!InsertIsOK(frame) || !MMX_Util::Initialize())
        return;
    PL_FileSpec music;
    music.IFileSpec(PL_FileSpec::kMusicFolder);
    UT_String extension;
    UT_String filter;
    MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(extension, filter);
    const std::optional<PL_FileSpec> file = asker.AskSoundFile(music, filter);
    if (!file)
        return;
    ImportSoundFile(frame, *file, asker);
}

void SE_SoundLevelDlgData::ImportSoundFile(long frame, const PL_FileSpec& file, SE_SoundEditorAsker& asker)
{
    if (!InsertIsOK(frame))
        return;
    if (file.TestAccess(false) == 0) {
        AS_SoundFileManager* sounds = AS_SoundFileManager::GetInstance();
        if (!sounds)
            return;
        UT_SharedPtr<MMX_SoundData> data = sounds->CreateImportedFile(file);
        if (!data)
            return;
        MMX_SoundBuffer* clip = MMX_SoundBuffer::Create(data, static_cast<int>(m_frameRate));
        if (!clip)
            return;
        {
            // The inner scope destroys the progress before InsertSoundBuffer notifies the
            // observers.
            const std::unique_ptr<UT_Progress> progress =
                asker.OpenProgress(UT_LoadString(UT_String("IDS_SE_PROGRESS"), "SE_Strings"));
            clip->ComputeWaveForm(progress.get());
        }
        InsertSoundBuffer(frame, clip);
        return;
    }
    Notify(SE_UpdateData::kAdded);
}

// Takes over the clip: on a refused frame it is deleted, so the caller must not use the pointer
// after false. A clip is cut, not refused, when the gap is too short: 50 frames put at 10 with the
// next clip at 40 run from 10 to 40.
bool SE_SoundLevelDlgData::InsertSoundBuffer(long frame, MMX_SoundBuffer* clip)
{
    if (!clip)
        return false;
    if (!InsertIsOK(frame)) {
        delete clip;
        return false;
    }
    MMX_SoundBufferDesc desc = clip->GetProperties();
    const long length = static_cast<long>(desc.stop) - static_cast<long>(desc.start);
    long stop = length + frame;
    int place = GetNbOfBuffer();
    // The first clip starting later marks the place, which keeps m_clips in start order.
    for (int i = 0; i < GetNbOfBuffer(); ++i)
        if (GetStartFrame(i) > frame) {
            place = i;
            break;
        }
    if (place < GetNbOfBuffer())
        stop = std::min(stop, GetStartFrame(place));
    desc.start = SoundEditorFrame(frame);
    desc.stop = SoundEditorFrame(stop);
    clip->SetProperties(desc);
    m_clips.insert(m_clips.begin() + place, AS_DopeSheetSoundCell(clip));
    // The selected clip keeps its selection.
    if (m_selection >= place)
        ++m_selection;
    // The playback collection was built from the old list of clips, so it goes before observers
    // hear of the new one.
    DropLevelPlayBack();
    Notify(SE_UpdateData::kAdded);
    return true;
}

void SE_SoundLevelDlgData::EraseSoundBuffer(int i)
{
    // i must name an existing clip. The buffer goes first, while its cell can still be reached.
    delete Cell(i).GetSoundBuffer();
    m_clips.erase(m_clips.begin() + i);
    if (m_selection == i)
        m_selection = -1;
    else if (m_selection > i)
        --m_selection; // the same clip stays selected
    DropLevelPlayBack();
    // m_selection was set directly, not through SetSelection, so its bit is sent along here.
    Notify(SE_UpdateData::kAdded | SE_UpdateData::kSelection);
}

void SE_SoundLevelDlgData::SetLipSyncInfo(long frame, int code)
{
    const int i = ClipAt(frame);
    if (i >= 0)
        Cell(i).SetLipSyncInfo(frame, code, true);
}

void SE_SoundLevelDlgData::ComputeLipSync(int i, SE_SoundEditorAsker& asker)
{
    asker.ComputeLipSync(Cell(i), static_cast<double>(m_frameRate));
}

void SE_SoundLevelDlgData::DropLevelPlayBack()
{
    m_playback.reset();
}

// Builds the collection afresh from the current clips' buffers. m_playback owns it, so the pointer
// lasts until the next call here or to DropLevelPlayBack.
AS_SoundCol* SE_SoundLevelDlgData::InitLevelPlayBack()
{
    m_playback = std::make_unique<AS_SoundCol>();
    for (const AS_DopeSheetSoundCell& cell : m_clips)
        m_playback->emplace_back(cell.GetSoundBuffer());
    return m_playback.get();
}

void SE_SoundLevelDlgData::DrawWave(int clip, PL_DeviceContext& dc, float pps, const UT_Point& origin,
                                    const UT_Size& size, float startTime, float stopTime,
                                    unsigned long colour, bool split) const
{
    // Centre lines for a single wave or for two bands: a height of 200 from y 0 gives 100, or 50
    // and 150.
    const int mid = origin.y + size.h / 2;
    const int upper = origin.y + size.h / 4;
    const int lower = origin.y + 3 * (size.h / 4);
    dc.SetAntiAliasing(false);
    dc.ChangePen(colour, 1);
    MMX_SoundBuffer* buffer = GetSoundBuffer(clip);
    MMX_SoundData::SoundFormat format;
    const bool known = buffer && buffer->GetSoundFormat(format);
    const bool twoBands = split || (known && format.channels == 2);
    if (!buffer || !buffer->IsDisplayable()) {
        for (const int y : twoBands ? std::vector<int>{upper, lower} : std::vector<int>{mid}) {
            dc.MoveTo(UT_Point(origin.x, y));
            dc.LineTo(UT_Point(origin.x + size.w, y));
        }
        dc.SetAntiAliasing(true);
        return;
    }
    if (stopTime < 0.0f || stopTime > format.duration)
        stopTime = format.duration;
    MMX_SoundBuffer::range samples;
    float span = 0.0f;
    bool stereo = false;
    if (buffer->GetWaveFormAmplitude(samples, std::clamp(startTime, 0.0f, format.duration), stopTime, span,
                                     stereo)) {
        const auto count = std::distance(samples.first, samples.second);
        if (count > 0) {
            // Pixels per entry: 100 pixels per second over 2 seconds in 400 entries gives 0.5.
            const double step = static_cast<double>(pps) * span / static_cast<double>(count);
            const long right = origin.x + size.w;
            if (stereo || split) {
                // Entries reach down to -128, so dividing by 512 lets a band swing a quarter of
                // the height to either side; the single wave gets half.
                DrawWave(dc, samples, right, origin.x, step, size.h / 512.0, upper, true);
                DrawWave(dc, samples, right, origin.x, step, size.h / 512.0, lower, false);
            } else {
                DrawWave(dc, samples, right, origin.x, step, size.h / 256.0, mid, true);
            }
        }
    }
    dc.SetAntiAliasing(true);
}

// Draws the entries as one connected line, column by column. Entries that share a column are
// gathered to their least and most value, and the line ends on the last entry so that the next
// column continues from there. With a step of 0.5 from x 0, entries 3 and -5 share column 0: the
// line goes to -5, to 3 and back to -5.
void SE_SoundLevelDlgData::DrawWave(PL_DeviceContext& dc, WaveSamples samples, long rightLimit, double x,
                                    double step, double scale, long centreY, bool first)
{
    const auto y = [&](int v) { return static_cast<int>(centreY + static_cast<long>(scale * v)); };
    dc.MoveTo(UT_Point(static_cast<int>(std::trunc(x)), static_cast<int>(centreY)));
    bool fresh = true;
    int least = 0;
    int most = 0;
    int entries = 0;
    for (auto it = samples.first; it != samples.second && x < static_cast<double>(rightLimit); ++it) {
        // Through signed char the value reads as -128 to 127, whether or not the stored type is
        // signed.
        const int v = static_cast<signed char>(first ? it->first : it->second);
        if (fresh) {
            least = most = v;
            entries = 1;
        } else {
            least = std::min(least, v);
            most = std::max(most, v);
            ++entries;
        }
        const auto column = static_cast<int>(std::trunc(x));
        x += step;
        // x keeps its fraction, and a column is finished when the whole part changes; with a step
        // of 1 or more that is after each entry.
        if (static_cast<int>(std::trunc(x)) != column) {
            dc.LineTo(UT_Point(column, y(least)));
            if (entries > 1) {
                dc.LineTo(UT_Point(column, y(most)));
                dc.LineTo(UT_Point(column, y(v)));
            }
            fresh = true;
        } else {
            fresh = false;
        }
    }
}
