/*
 * Turns the sounds of an imported movie into clips on sound levels of the scene. For each frame,
 * ImportFrame starts a stream clip where a run of stream blocks begins and one clip for each event
 * start. FindLevelForSound picks the element, ImportSound makes the file and PlaceSound joins the
 * two. An element picked in one call is filed as busy only in the next, when its clip is in place
 * and LastFrame can tell the new end. Event sounds are converted once and shared through a cache
 * keyed by address, so the movie must outlive this object.
 */
#include "FL_ImportLevelSound.h"

#include "FL_Adpcm.h"
#include "FL_ImportSupport.h"

#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "CDopeSheetObj.h"
#include "DC_CreateLevelCommand.h"
#include "MMX_SoundBufferDesc.h"
#include "MMX_SoundData.h"
#include "MMX_SoundWriter.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "flaBuffer.h"
#include "flaFrame.h"
#include "flaMovie.h"
#include "flaSound.h"
#include "flaSoundInfo.h"

#include <algorithm>
#include <cmath>

// The scene's live sound levels are counted once here; CreateMainLevel adds its own levels to that
// number, so it need not count again.
FL_ImportLevelSound::FL_ImportLevelSound(CDopeSheetObj& scene, const UT_String& name, flaMovie const& movie)
    : m_scene(scene), m_movie(movie), m_name(name), m_sceneSounds(scene.CountLiveLevels(AS_SOUND_LEVEL))
{
}

void FL_ImportLevelSound::ImportFrame(flaFrame const& frame, flaFrame const*, int index)
{
    if (m_movie.GetStreamHead() && frame.GetStreamedSound()) {
        // Only the first frame of a run places a clip, because ImportSound gathers the rest of the
        // run itself. With blocks on frames 3, 4, 5 and 9, clips start at 3 and 9.
        flaFrame const* before = index > 0 ? m_movie.GetFrame(index - 1) : nullptr;
        if (index == 0 || !before || !before->GetStreamedSound())
            PlaceSound(FindLevelForSound(index), m_movie.GetStreamHead(), index);
    }
    std::vector<flaSoundInfo const*> starts;
    frame.GetAllSoundEvent(starts);
    for (flaSoundInfo const* start : starts)
        if (start)
            PlaceEventSound(FindLevelForSound(index), *start, index);
}

void FL_ImportLevelSound::GetCreatedLevels(std::vector<DopeSheetLevelId>& levels) const
{
    levels.insert(levels.end(), m_levels.begin(), m_levels.end());
}

void FL_ImportLevelSound::SettleChosen()
{
    if (m_chosen == kNone)
        return;
    // Does nothing for an element that was just created, which was never in the free set.
    m_free.erase(m_chosen);
    m_busy.emplace(m_elements[m_chosen]->LastFrame(), m_chosen);
    m_chosen = kNone;
}

// The first created element whose last frame is before the frame. Only the
// element chosen last changes between two calls, and frames come in order.
AS_SoundLevel* FL_ImportLevelSound::FindLevelForSound(int index)
{
    SettleChosen();
    // Free elements were judged against a later frame. When the index goes back they return to the
    // queue with their last frames and are judged again.
    if (index < m_lastIndex) {
        for (std::size_t free : m_free)
            m_busy.emplace(m_elements[free]->LastFrame(), free);
        m_free.clear();
    }
    m_lastIndex = index;
    // The queue gives the earliest end first, so the loop can stop at the first element still in
    // use. The test is strict: a clip whose last frame is 9 blocks its element at 9 and frees it
    // at 10.
    while (!m_busy.empty() && m_busy.top().first < index) {
        m_free.insert(m_busy.top().second);
        m_busy.pop();
    }
    if (!m_free.empty()) {
        // The set is ordered, so the element created first wins and later ones are used only for
        // overlaps.
        m_chosen = *m_free.begin();
        return m_elements[m_chosen];
    }
    AS_SoundLevel* created = CreateMainLevel(m_name, m_movie.GetFrameCount());
    // The index refers to m_elements, not m_levels, which can be longer when a created level is
    // not an AS_SoundLevel.
    if (created)
        m_chosen = m_elements.size() - 1;
    return created;
}

AS_SoundLevel* FL_ImportLevelSound::CreateMainLevel(const UT_String& name, int frameCount)
{
    FL_ImportLimit::EnsureSoundRoom(m_sceneSounds + static_cast<int>(m_levels.size()));
    FL_ImportLimit::EnsureRoom(m_scene, 1);
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> shared;
    DC_CreateLevel(&m_scene, 1, m_scene.UniqLevelName(name), AS_SOUND_LEVEL, frameCount, ids, shared);
    if (ids.size() != 1)
        return nullptr;
    m_levels.push_back(ids.front());
    auto* element = dynamic_cast<AS_SoundLevel*>(m_scene.GetLevelPtr(ids.front()));
    if (!element)
        return nullptr;
    m_elements.push_back(element);
    return element;
}

void FL_ImportLevelSound::PlaceSound(AS_SoundLevel* element, flaSound const* sound, int index)
{
    if (!element || !sound)
        return;
    // Without data no clip is placed, and the element stays as it was for a later sound.
    UT_SharedPtr<MMX_SoundData> data = ImportSound(*sound, index);
    if (data)
        element->Import(data, index);
}

void FL_ImportLevelSound::PlaceEventSound(AS_SoundLevel* element, flaSoundInfo const& start, int index)
{
    flaSound const* sound = m_movie.GetSound(start.GetSoundId());
    PlaceSound(element, sound, index);
    if (!element)
        return;
    MMX_SoundBufferDesc settings;
    // The settings are a copy of what the placed clip has. Values the start does not give stay as
    // read, and nothing changes until SetSoundDesc at the end.
    if (!element->GetSoundDesc(index, &settings))
        return;
    if (start.HasLoops())
        settings.loopCount = start.GetLoopCount();
    // In and out points count samples at 44100 per second whatever the sound's own rate, so 22050
    // becomes 0.5 seconds.
    if (start.HasInPoint())
        settings.in = static_cast<float>(start.GetInPoint() / 44100.0);
    if (start.HasOutPoint())
        settings.out = static_cast<float>(start.GetOutPoint() / 44100.0);
    // Length of one pass in whole frames, rounded up before it is multiplied by the loops. From
    // 0.5 to 1.3 seconds at 12 frames per second is 9.6, so 10 frames; three loops from frame 5
    // end at 35.
    const float pass =
        std::ceil((settings.out - settings.in) * static_cast<float>(AS_SoundLevel::GetFrameRate()));
    const double end = static_cast<double>(settings.loopCount) * pass + index;
    // Limited before the cast, since converting a double outside the range of the integer type is
    // undefined. The stop can then only move earlier, never past the one the clip already had.
    const std::uint32_t last = end > 0 ? static_cast<std::uint32_t>(std::min(end, 4294967295.0)) : 0u;
    settings.stop = std::min(settings.stop, last);
    if (start.HasEnvelope())
        for (unsigned i = 0; i < start.GetEnvelopePointCount(); ++i) {
            flaSoundInfo::EnvelopePoint const& point = start.GetEnvelopePoint(i);
            settings.envelope.AddPoint({static_cast<float>(point.position / 44100.0),
                                        static_cast<float>(point.left / 32767.0),
                                        static_cast<float>(point.right / 32767.0)});
        }
    element->SetSoundDesc(index, &settings);
}

std::vector<flaBuffer const*> FL_ImportLevelSound::StreamBlocks(int first) const
{
    std::vector<flaBuffer const*> blocks;
    for (int f = std::max(0, first); f < m_movie.GetFrameCount(); ++f) {
        flaFrame const* frame = m_movie.GetFrame(f);
        if (!frame || !frame->GetStreamedSound())
            break;
        blocks.push_back(frame->GetStreamedSound());
    }
    return blocks;
}

unsigned FL_ImportLevelSound::AdpcmSampleCount(unsigned char const* data, unsigned size, unsigned channels)
{
    if (!data || size == 0 || channels == 0)
        return 0;
    // A size of at least one byte leaves 6 bits or more here, so the subtraction cannot wrap.
    const unsigned long long bits = static_cast<unsigned long long>(size) * 8 - 2;
    const unsigned codeBits = static_cast<unsigned>(data[0] >> 6) + 2;
    const unsigned long long header = 22ull * channels;
    const unsigned long long packet = header + 4095ull * codeBits * channels;
    const unsigned long long packets = bits / packet;
    const unsigned long long rest = bits % packet;
    unsigned long long count = packets * 4096;
    // A started packet counts only if its header is complete. For 100 mono bytes with 4-bit codes,
    // 798 bits remain, less than one packet, and give 1 + 776 / 4 = 195 samples.
    if (rest >= header)
        count += 1 + (rest - header) / (static_cast<unsigned long long>(codeBits) * channels);
    return static_cast<unsigned>(std::min<unsigned long long>(count, 0xFFFFFFFFull));
}

UT_SharedPtr<MMX_SoundData> FL_ImportLevelSound::ImportSound(flaSound const& sound, int index)
{
    const bool streamed = sound.IsStream();
    // Streams bypass the cache because all runs share one head, while the blocks differ with the
    // starting frame.
    if (!streamed) {
        auto cached = m_cache.find(&sound);
        if (cached != m_cache.end())
            return cached->second;
    }
    std::vector<flaBuffer const*> blocks;
    if (streamed)
        blocks = StreamBlocks(index);
    const int n = m_counter++;
    const UT_String base =
        UT_FormatMessage(UT_LoadString(UT_String("IDS_FL_MOVIE_FORMAT"), "FL_Strings"), m_name, n);
    UT_SharedPtr<MMX_SoundData> data;
    try {
        AS_SoundFileManager* files = AS_SoundFileManager::GetInstance();
        const unsigned channels = std::max<unsigned>(1, sound.GetChannels());
        // Gives both kinds of sound one path: a stream visits its blocks in frame order, an event
        // sound its single buffer.
        auto eachBlock = [&](auto visit) {
            if (streamed) {
                for (flaBuffer const* block : blocks)
                    visit(block->GetData(), block->GetSize());
            } else {
                visit(sound.GetSamplePtr(), sound.GetSize());
            }
        };
        switch (sound.GetCompressFormat()) {
        case flaSound::eMP3:
            data = files ? files->CreateWithPtr(base + UT_String(".mp3"), nullptr, 0) : nullptr;
            if (data)
                eachBlock([&](unsigned char const* bytes, unsigned size) {
                    if (bytes && size)
                        data->AddData(reinterpret_cast<char const*>(bytes), size);
                });
            break;
        case flaSound::eUncompressed:
        case flaSound::eADPCM: {
            const unsigned bits = sound.GetSampleSize() == 8 ? 8 : 16;
            MMX_SoundWriter writer(true, sound.GetSampleRate(), static_cast<int>(bits),
                                   static_cast<int>(channels));
            if (sound.GetCompressFormat() == flaSound::eUncompressed) {
                // Bytes of one sample for all channels, 4 for 16-bit stereo. A cut-off tail is
                // dropped: 10 such bytes give 2 sample frames.
                const unsigned frameBytes = bits / 8 * channels;
                eachBlock([&](unsigned char const* bytes, unsigned size) {
                    if (bytes && size >= frameBytes)
                        writer.AddSamples(bytes, size / frameBytes);
                });
            } else {
                std::vector<short> samples;
                // The counts the file gives never size the buffer past what
                // the data holds; a stream block holds at most the head's
                // samples per block.
                const unsigned perBlock = streamed ? sound.GetSampleCount() : 0;
                eachBlock([&](unsigned char const* bytes, unsigned size) {
                    unsigned count = AdpcmSampleCount(bytes, size, channels);
                    if (!streamed)
                        count = std::min(count, sound.GetSampleCount());
                    else if (perBlock > 0)
                        count = std::min(count, perBlock);
                    if (count == 0)
                        return;
                    // An offset in single shorts, not sample frames. It is taken before the resize
                    // so that each block is decoded behind the previous one.
                    const std::size_t at = samples.size();
                    samples.resize(at + static_cast<std::size_t>(count) * channels, 0);
                    // A new decoder for each block, so no state passes from one block to the next.
                    FL_Adpcm decoder(channels == 2, 0);
                    decoder.Decompress(bytes, size, samples.data() + at, count);
                });
                if (!samples.empty())
                    writer.AddSamples(reinterpret_cast<unsigned char const*>(samples.data()),
                                      static_cast<unsigned long>(samples.size() / channels));
            }
            unsigned long size = 0;
            unsigned char const* image = writer.GetData(size);
            data = files ? files->CreateWithPtr(base + UT_String(".aiff"), image, size) : nullptr;
            break;
        }
        default:
            break;
        }
    } catch (...) {
        data = nullptr;
    }
    // A null result is stored too, so an event sound that failed is not tried again at its next
    // start.
    if (!streamed)
        m_cache[&sound] = data;
    return data;
}
