/*
 * Reads and writes a clip's description in two stored forms, chosen by the file version. Newer
 * files hold the fields one after another and then a counted list of envelope points; older ones
 * hold one fixed record whose fades come out as frame numbers of the sound. Those become an
 * envelope once the sound's rate is known, so a caller of LoadOldFormat keeps both numbers and
 * hands them to FixForOldFormat. Both loaders fill a local description and move it over this one
 * at the end, so a load that throws leaves the description as it was.
 */
#include "MMX_SoundBufferDesc.h"

#include "CPersistentStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kOldRecordSize = 112;
// Load weighs the stored count with this before it reads a point: 10 points need 120 bytes still
// in the stream.
constexpr std::size_t kPointSize = 12;

template <class T> T OldRecordField(const std::array<unsigned char, kOldRecordSize>& bytes, std::size_t at)
{
    // Little-endian whatever the host.
    std::array<unsigned char, sizeof(T)> value{};
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value[i] = bytes[at + i];
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(value.begin(), value.end());
    T result;
    std::memcpy(&result, value.data(), sizeof(T));
    return result;
}

} // namespace

void MMX_SoundBufferDesc::Store(CPersistentStore& store) const
{
    store << in << out << start << stop << loopCount << volume;
    store.WriteCount(envelope.GetPoints().size());
    for (const MMX_EnvelopeDesc::TimeAndLevels& point : envelope.GetPoints())
        store << point.time << point.left << point.right;
}

void MMX_SoundBufferDesc::Load(CPersistentStore& store)
{
    MMX_SoundBufferDesc read;
    store >> read.in >> read.out >> read.start >> read.stop >> read.loopCount >> read.volume;
    std::int32_t count = 0;
    store >> count;
    // A count the stream cannot hold is refused before anything is allocated.
    if (count < 0 || static_cast<unsigned long long>(count) * kPointSize > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    for (std::int32_t i = 0; i < count; ++i) {
        MMX_EnvelopeDesc::TimeAndLevels point;
        store >> point.time >> point.left >> point.right;
        // Points past the envelope's limit are read over and dropped.
        read.envelope.AddPoint(point);
    }
    *this = std::move(read);
}

void MMX_SoundBufferDesc::LoadOldFormat(CPersistentStore& store, long& fadeIn, long& fadeOut)
{
    std::array<unsigned char, kOldRecordSize> bytes{};
    if (store.GetBytesLeft() < kOldRecordSize)
        store.ThrowUnexpectedData();
    store.LoadBuffer(bytes.data(), kOldRecordSize);
    // The record gives neither volume nor envelope points here, so both keep the defaults of a new
    // description.
    MMX_SoundBufferDesc read;
    read.in = static_cast<float>(OldRecordField<double>(bytes, 0));
    read.out = static_cast<float>(OldRecordField<double>(bytes, 8));
    read.start = OldRecordField<std::uint32_t>(bytes, 16);
    read.stop = OldRecordField<std::uint32_t>(bytes, 20);
    read.loopCount = OldRecordField<std::uint32_t>(bytes, 24);
    // Two signed bytes hold a kind each and the larger decides: 0 and 3 make 3. A result of 4 or
    // more, like a negative one, means no fades.
    int kind = std::max(OldRecordField<std::int8_t>(bytes, 29), OldRecordField<std::int8_t>(bytes, 31));
    if (kind >= 4)
        kind = 0;
    // Entries of 8 bytes start at byte 32, so entry 1 has its position at 40 and its mark at 44.
    const auto position = [&](int record) {
        return long(OldRecordField<std::int32_t>(bytes, 32 + 8 * record));
    };
    const auto mark = [&](int record) { return OldRecordField<std::uint16_t>(bytes, 32 + 8 * record + 4); };
    fadeIn = -1;
    fadeOut = -1;
    switch (kind) {
    case 1:
        if (mark(0) == 0)
            fadeIn = position(1);
        else if (mark(0) == 1)
            fadeOut = position(0);
        break;
    case 2:
        fadeIn = fadeOut = position(1);
        break;
    case 3:
        fadeIn = position(1);
        fadeOut = position(2);
        break;
    default:
        break;
    }
    *this = std::move(read);
}

void MMX_SoundBufferDesc::FixForOldFormat(long fadeIn, long fadeOut, unsigned long sampleRate)
{
    if ((fadeIn == -1 && fadeOut == -1) || sampleRate == 0)
        return;
    const float rate = static_cast<float>(sampleRate);
    // Fades count in seconds from the clip's in point, and the length covers all loops. With in 1,
    // out 3 and three loops the length is 6; frame 44100 at rate 22050 lies 2 seconds into the
    // sound, so 1 second into the clip.
    const float length = static_cast<float>(loopCount) * (out - in);
    if (fadeIn == -1)
        envelope.FadeOut(static_cast<float>(fadeOut) / rate - in, length);
    else if (fadeOut == -1)
        envelope.FadeIn(static_cast<float>(fadeIn) / rate - in);
    else
        envelope.FadeInAndFadeOut(static_cast<float>(fadeIn) / rate - in,
                                  static_cast<float>(fadeOut) / rate - in, length);
}

CPersistentStore& operator<<(CPersistentStore& store, const MMX_SoundBufferDesc& desc)
{
    desc.Store(store);
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, MMX_SoundBufferDesc& desc)
{
    if (store.GetFileVersion() > 31) {
        desc.Load(store);
    } else {
        long fadeIn = -1, fadeOut = -1;
        desc.LoadOldFormat(store, fadeIn, fadeOut);
    }
    return store;
}
