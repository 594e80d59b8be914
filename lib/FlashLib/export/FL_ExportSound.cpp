/*
 * Writes a movie's sound in two ways: clips gathered over the scenes are mixed into one ADPCM
 * block per frame, and other sound levels become event sounds with start and stop records.
 * CollectStreamedSounds must have run for every scene before ExportAllStreams mixes the column,
 * and the same column tells AlreadyExportAsStream which clips are taken. Event sounds are
 * converted once per sound data and their ids kept in m_eventSounds. Both ways encode through
 * MakeADPCMBuffer.
 */
#include "FL_ExportSound.h"

#include "AS_CellIterator.h"
#include "AS_CollectSound.h"
#include "AS_SoundLevel.h"
#include "FL_Adpcm.h"
#include "FL_SizeReporter.h"
#include "MMX_EnvelopeDesc.h"
#include "MMX_SoundBufferDesc.h"
#include "MMX_SoundData.h"
#include "MMX_SoundDataIterator.h"
#include "MMX_SoundMixer.h"
#include "MMX_Util.h"
#include "QT_Exception.h"
#include "flaBuffer.h"
#include "flaFrame.h"
#include "flaMovie.h"
#include "flaSound.h"
#include "flaSoundInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

void MakeADPCMBuffer(short const* samples, unsigned count, unsigned padded, int channels, flaBuffer& out)
{
    // A padded length shorter than the input is raised to count, so no sample is cut off.
    padded = std::max(padded, count);
    // Declared outside the block because samples may point into it until Compress has run.
    std::vector<short> whole;
    if (padded > count) {
        // 500 stereo frames padded to 918 make 1836 zeroed shorts, of which the first 1000 are
        // overwritten.
        whole.assign(static_cast<std::size_t>(padded) * static_cast<unsigned>(channels), 0);
        std::copy(samples, samples + static_cast<std::size_t>(count) * static_cast<unsigned>(channels),
                  whole.begin());
        samples = whole.data();
    }
    // One byte for each sample is more than its 5 bits need, and the 6 extra bytes leave room for
    // headers when the input is very short. 918 stereo frames get 1842 bytes, while their codes
    // fill about 1148.
    const unsigned size = static_cast<unsigned>(channels) * padded + 6;
    auto bytes = std::make_unique<unsigned char[]>(size);
    FL_Adpcm encoder(channels == 2, 5);
    const unsigned written = encoder.Compress(samples, bytes.get(), padded);
    // The array passes to out here; only the written part of it counts as data.
    out.SetData(bytes.release(), written);
}

FL_ExportSound::FL_ExportSound(flaMovie& movie, unsigned startFrame)
    : m_movie(movie), m_startFrame(startFrame)
{
}

void FL_ExportSound::CollectStreamedSounds(const AS_CellIterator& iterator, unsigned frameOffset,
                                           bool includeMediaLinks)
{
    const int top = iterator.GetTopFrame();
    // Only the first scene collected sets m_firstFrame; a negative top frame is kept as 0.
    if (!m_firstFrameSet) {
        m_firstFrame = static_cast<unsigned>(std::max(top, 0));
        m_firstFrameSet = true;
    }
    // The iteration moves its iterator, so it runs on a copy and leaves the caller's where it was.
    // The last argument below shifts scene frames to movie frames: top frame 10 written at movie
    // frame 30 gives a shift of 20.
    AS_CellIterator copy(iterator);
    copy.BeginVisibleFullIteration(true);
    // Clips are placed on movie frames: the scene's top frame is written at
    // frameOffset, so a range or a later scene sounds with its own frames.
    AS_CollectSound(copy, true, includeMediaLinks, m_streamColumn, static_cast<int>(frameOffset) - top);
}

bool FL_ExportSound::AlreadyExportAsStream(MMX_SoundBuffer* clip) const
{
    // Clips are compared by address, so an equal clip held in another object does not match.
    return std::any_of(m_streamColumn.begin(), m_streamColumn.end(),
                       [clip](const AS_SoundColElem& element) { return element.clip == clip; });
}

void FL_ExportSound::ExportAllStreams(int totalFrames)
{
    const int frameRate = m_movie.GetFrameRate();
    if (m_streamColumn.empty() || totalFrames <= 0 || frameRate < 1)
        return;
    constexpr unsigned long kRate = 22050;
    // Rounded down to whole samples: at 24 frames a second, 22050 / 24 = 918.75 becomes 918.
    const auto perFrame = static_cast<unsigned>(kRate / static_cast<unsigned long>(frameRate));
    const auto start = static_cast<unsigned long>(m_startFrame);
    const auto stop = start + static_cast<unsigned long>(totalFrames);
    MMX_SoundTrackDataIterator track(false, kRate, 16, 2, frameRate);
    track.AddBuffers(m_streamColumn);
    track.SetStopFrame(stop);
    track.Begin(kRate, 16, 2);
    track.SeekToFrame(start);
    m_movie.ActivateStreamedSoundExport(static_cast<int>(perFrame));
    // The frames must exist before the loop, which uses what GetFrame returns without a check.
    m_movie.CreateFrameUpTo(static_cast<int>(stop));

    std::vector<short> samples(2u * perFrame);
    unsigned long frame = start;
    while (frame < stop) {
        // Reset on each pass, because FillNextBuffer takes the wanted count and leaves the count
        // it delivered.
        unsigned long got = perFrame;
        if (track.FillNextBuffer(samples.data(), got) && got > 0) {
            auto block = std::make_unique<flaBuffer>();
            // Every block claims perFrame samples, so a clip ending inside a frame is padded with
            // silence to that length.
            block->SetSampleCount(perFrame);
            MakeADPCMBuffer(samples.data(), static_cast<unsigned>(got), perFrame, 2, *block);
            m_movie.GetFrame(static_cast<int>(frame))->PlaceStreamedSoundInFrame(block.release());
            ++frame;
            continue;
        }
        // With no later sound before stop, the rest of the frames stay without blocks. Otherwise
        // frame moves on by at least 1, so the loop ends even if the track names the current frame
        // again.
        unsigned long next = 0;
        if (!track.GetNextInterrestingFrame(next) || next >= stop)
            break;
        // A silent stretch: on to the next clip's first frame.
        frame = std::max(next, frame + 1);
        track.SeekToFrame(frame);
    }
}

unsigned long FL_ExportSound::SwfRate(unsigned long sourceRate)
{
    // The limits lie about midway between neighbouring rates, so the nearest one is taken: 16000
    // gives 11025, 32000 gives 22050 and 48000 gives 44100.
    if (sourceRate <= 8250)
        return 5500;
    if (sourceRate <= 16537)
        return 11025;
    if (sourceRate <= 33075)
        return 22050;
    return 44100;
}

void FL_ExportSound::ResetSoundFile(MMX_SoundDataIterator& iterator, bool force16)
{
    int const bits = force16 ? 16 : static_cast<int>(iterator.GetSourceBits());
    iterator.Begin(SwfRate(iterator.GetSourceRate()), bits, static_cast<int>(iterator.GetSourceChannels()));
}

flaSound* FL_ExportSound::ConvertSoundADPCM(UT_SharedPtr<MMX_SoundData> const& sound)
{
    if (!sound)
        return nullptr;
    // Fetched before the try block so that both handlers can report it.
    UT_String const name = sound->GetName();
    try {
        std::unique_ptr<MMX_SoundDataIterator> iterator(MMX_SoundDataIterator::CreateSoundIterator(sound));
        if (!iterator)
            return nullptr;
        // Begin has to run before the output channels, rate and sample count are read. 16 bits are
        // forced because the samples are decoded into shorts.
        ResetSoundFile(*iterator, true);
        int const channels = static_cast<int>(iterator->GetOutputChannels());
        if (channels < 1 || channels > 2)
            return nullptr;
        std::vector<short> samples(static_cast<std::size_t>(iterator->GetSampleCount()) * channels);
        constexpr unsigned long kChunk = 8192;
        unsigned long count = 0;
        while (count < iterator->GetSampleCount()) {
            // 20000 sample frames are read as 8192, 8192 and 3616. The iterator may deliver fewer
            // than asked, and count grows by what came.
            unsigned long frames = std::min(kChunk, iterator->GetSampleCount() - count);
            if (!iterator->FillNextBuffer(samples.data() + std::size_t(count) * channels, frames) ||
                frames == 0)
                break;
            count += frames;
        }
        // Decoding that stops early still gives a sound of the count reached; only an empty result
        // is refused.
        if (count == 0)
            return nullptr;
        auto converted = std::make_unique<flaSound>(sound);
        converted->SetChannels(static_cast<unsigned short>(channels));
        converted->SetSampleRate(static_cast<unsigned int>(iterator->GetOutputRate()));
        converted->SetSampleCount(static_cast<unsigned int>(count));
        converted->SetSampleSize(16);
        converted->SetCompressFormat(flaSound::eADPCM);
        MakeADPCMBuffer(samples.data(), static_cast<unsigned>(count), static_cast<unsigned>(count), channels,
                        converted->GetData());
        // The caller owns the returned sound. Until here the unique_ptr frees it if encoding
        // throws.
        return converted.release();
    } catch (QT_Exception const& error) {
        MMX_Util::InvalidFormatError(name, static_cast<int>(error.GetCode()));
    } catch (...) {
        MMX_Util::InvalidFormatError(name, 0);
    }
    return nullptr;
}

unsigned FL_ExportSound::SamplesAt44k(double seconds)
{
    double const samples = seconds * 44100.0;
    // The negated test sends NaN to 0 as well. The upper limit is tested before the cast, since
    // converting a double out of range to unsigned is undefined. 1.5 seconds give 66150.
    if (!(samples > 0.0))
        return 0;
    if (samples >= 4294967295.0)
        return 4294967295u;
    return static_cast<unsigned>(samples);
}

namespace {

double SoundOutPoint(FL_SoundStart const& start)
{
    // Frames 10 to 58 at 24 a second last 2 seconds, so an in point of 0.5 gives 2.5. An out point
    // of 2 then limits a single play to 2, while a looping clip with out point 4 uses 4.
    double out = double(start.endFrame - start.startFrame) / start.frameRate + start.inPoint;
    if (start.outPoint > 0.0) {
        if (start.loops != 1)
            out = start.outPoint;
        else
            out = std::min(out, start.outPoint);
    }
    return out;
}

unsigned short EnvelopeLevel(float level, float volume)
{
    // Level 0.5 at volume 1 gives 16383.5, cut to 16383. Gains above full level may reach 65535,
    // and negative ones become 0.
    double const value = std::trunc(double(level) * volume * 32767.0);
    return static_cast<unsigned short>(std::clamp(value, 0.0, 65535.0));
}

} // namespace

void FL_ExportSound::MakeSoundStart(FL_SoundStart const& start, MMX_EnvelopeDesc const& envelope,
                                    flaSoundInfo& info)
{
    info.SetSoundId(start.soundId);
    if (start.inPoint != 0.0)
        info.SetInPoint(SamplesAt44k(start.inPoint));
    info.SetOutPoint(SamplesAt44k(SoundOutPoint(start)));
    if (start.loops != 1)
        info.SetLoopCount(start.loops);

    std::vector<MMX_EnvelopeDesc::TimeAndLevels> points = envelope.GetPoints();
    // Without envelope points a volume other than 1 would be lost, so one full-level point at time
    // 0 carries it; at volume 0.5 both sides get 16383.
    if (points.empty() && start.volume != 1.0f)
        points.push_back({0.0f, 1.0f, 1.0f});
    // Later points are dropped and the earliest ones kept.
    if (points.size() > flaSoundInfo::kMaxEnvelopePoints)
        points.resize(flaSoundInfo::kMaxEnvelopePoints);
    std::vector<flaSoundInfo::EnvelopePoint> written;
    for (MMX_EnvelopeDesc::TimeAndLevels const& p : points) {
        flaSoundInfo::EnvelopePoint point;
        point.position = SamplesAt44k(p.time);
        point.left = EnvelopeLevel(p.left, start.volume);
        point.right = EnvelopeLevel(p.right, start.volume);
        written.push_back(point);
    }
    if (!written.empty())
        info.SetEnvelope(written.data(), written.data() + written.size());
}

bool FL_ExportSound::NeedsStopAtEnd(FL_SoundStart const& start)
{
    if (start.loops == 1)
        return false;
    // Five loops of 1 second at 24 frames a second play 120 frames, past the end of a range from 0
    // to 48, so a stop is needed. Two loops end exactly at 48 and need none.
    double const played = std::trunc(start.frameRate * (SoundOutPoint(start) - start.inPoint) * start.loops);
    return played + double(start.startFrame) > double(start.endFrame);
}

bool FL_ExportSound::ExportLevel(flaFrame& frame, long cellFrame, AS_SoundLevel& level, unsigned costParent,
                                 FL_SizeReporter* sizeReporter)
{
    long first = 0, last = 0;
    if (!level.GetSoundRangeAt(cellFrame, first, last))
        return false;
    // Only the two ends of a range write anything; frames between them return before any
    // conversion.
    if (cellFrame != first && cellFrame != last)
        return false;
    UT_SharedPtr<MMX_SoundData> const data = level.GetSoundData(static_cast<int>(cellFrame));
    if (!data)
        return false;
    auto known = m_eventSounds.find(data.get());
    if (known == m_eventSounds.end()) {
        std::unique_ptr<flaSound> sound;
        UT_String const extension = data->GetExtension();
        if (extension.ToQString().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) == 0) {
            // RipInfo has to succeed before IsSupported is asked. An MP3 failing either test is
            // decoded and encoded as ADPCM below.
            sound = std::make_unique<flaSound>(data);
            if (!sound->RipInfo() || !sound->IsSupported())
                sound.reset();
        }
        if (!sound)
            sound.reset(ConvertSoundADPCM(data));
        int id = -1;
        if (sound) {
            sound->SetCostCode(sizeReporter ? sizeReporter->AddItem(data->GetName(), costParent) : 0);
            id = m_movie.AddSound(sound.release());
        }
        // A failed conversion is kept as -1, so later ranges of the same data return early without
        // trying again.
        known = m_eventSounds.emplace(data.get(), id).first;
    }
    if (known->second < 0)
        return false;
    MMX_SoundBufferDesc desc;
    if (!level.GetSoundDesc(cellFrame, &desc))
        return false;
    FL_SoundStart start;
    start.soundId = known->second;
    start.inPoint = desc.in;
    start.outPoint = desc.out;
    start.loops = desc.loopCount;
    start.volume = desc.volume;
    start.startFrame = first;
    start.endFrame = last;
    start.frameRate = AS_SoundLevel::GetFrameRate();
    bool placed = false;
    if (cellFrame == first) {
        flaSoundInfo info;
        MakeSoundStart(start, desc.envelope, info);
        frame.PlaceSoundInFrame(info);
        placed = true;
    }
    // Not an else: in a range of one frame both tests hold, and the start may be followed by a
    // stop in that frame.
    if (cellFrame == last && NeedsStopAtEnd(start)) {
        flaSoundInfo stop;
        stop.SetSoundId(known->second);
        stop.SetSyncFlags(flaSoundInfo::kSyncStop);
        frame.PlaceSoundInFrame(stop);
        placed = true;
    }
    return placed;
}
