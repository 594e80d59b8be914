/*
 * Moves a sound between its description here and SWF tags; the format fields and m_data are the
 * state both directions share. On export RipInfo probes the project bytes, and for an MP3 stream
 * MP3RipInfo fills those fields and the buffer, which DumpSoundInFile can then write. On import
 * ReadSoundFromFile fills the same fields from a tag. ReadSoundStreamFromFile stores just a
 * stream's description, which has to be in place before ReadSoundStreamBlockFromFile can tell how
 * a block is laid out.
 */
#include "flaSound.h"

#include "MMX_SoundData.h"
#include "flaDump.h"
#include "flaRead.h"

#include <istream>
#include <sstream>
#include <string>

flaSound::flaSound(UT_SharedPtr<MMX_SoundData> soundData) : m_soundData(std::move(soundData))
{
    // An export sound starts out supported and SetMP3SampleRate can withdraw that; reading a tag
    // sets the flag to false.
    m_supported = true;
}

flaSound::~flaSound() = default;

unsigned int flaSound::CodeRate(unsigned int code)
{
    static const unsigned int kRates[4] = {5500, 11025, 22050, 44100};
    return kRates[code & 3];
}

unsigned int flaSound::RateCode(unsigned int rate)
{
    // The limits lie about half way between neighbouring rates: 16000 is below 16537 and gives
    // code 1, which CodeRate turns into 11025.
    if (rate <= 8250)
        return 0;
    if (rate <= 16537)
        return 1;
    if (rate <= 33075)
        return 2;
    return 3;
}

void flaSound::DumpSoundInFile(flaDump& writer)
{
    if (m_written)
        return;
    m_written = true;
    writer.SetCostCode(m_costCode);
    const int start = writer.GetCurrentPosition();
    writer.DataU16(959);
    // Holds the place of the length, which is known only after the data has been written.
    writer.DataU32(0);
    writer.DataU16(static_cast<unsigned short>(m_id));
    // The four bit fields fill exactly one byte (4 + 2 + 1 + 1), in the order ReadSoundFromFile
    // takes them.
    writer.UBits(static_cast<unsigned long>(m_format), 4);
    writer.UBits(RateCode(m_sampleRate), 2);
    writer.Bit(m_sampleSize != 8);
    writer.UBits(m_channels > 0 ? m_channels - 1u : 0u, 1);
    writer.DataU32(m_sampleCount);
    if (m_format == eMP3)
        DumpSoundMP3(writer);
    else if (m_format == eADPCM)
        DumpSoundADPCM(writer);
    else
        DumpSoundNotCompress(writer);
    // The length follows the two-byte tag code and leaves out these six header bytes: 100
    // uncompressed bytes advance the writer by 113, and 107 is stored.
    writer.FixU32(start + 2, static_cast<unsigned long>(writer.GetCurrentPosition() - start - 6));
    writer.SetCostCode(0);
}

void flaSound::DumpSoundNotCompress(flaDump& writer) const
{
    writer.ChunkDump(m_data.GetData(), m_data.GetSize());
}

void flaSound::DumpSoundADPCM(flaDump& writer) const
{
    writer.ChunkDump(m_data.GetData(), m_data.GetSize());
}

void flaSound::DumpSoundMP3(flaDump& writer) const
{
    writer.DataU16(0); // seek samples
    writer.ChunkDump(m_data.GetData(), m_data.GetSize());
}

unsigned long flaSound::ULong(char const* bytes, bool littleEndian)
{
    // Unsigned bytes keep values from 0x80 up from being sign-extended into the higher bytes of
    // the result.
    auto const* b = reinterpret_cast<unsigned char const*>(bytes);
    if (littleEndian)
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned long>(b[3]) << 24;
    return static_cast<unsigned long>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
}

namespace {

void Rewind(std::istream& stream)
{
    // A short read leaves the fail bit set, and seekg does nothing until it is cleared.
    stream.clear();
    stream.seekg(0, std::ios::beg);
}

} // namespace

bool flaSound::IsWAV(std::istream& stream)
{
    char head[12];
    // A match leaves the stream after the 12 header bytes; a mismatch rewinds it so that the next
    // probe sees the start.
    if (stream.read(head, 12) && ULong(head, true) == 0x46464952 && ULong(head + 8, true) == 0x45564157)
        return true;
    Rewind(stream);
    return false;
}

bool flaSound::IsAIFF(std::istream& stream)
{
    char head[12];
    if (stream.read(head, 12) && ULong(head, false) == 0x464F524D &&
        (ULong(head + 8, false) == 0x41494646 || ULong(head + 8, false) == 0x41494643)) {
        // Steps back to the form type, so the stream stands at byte 8 on success.
        stream.seekg(-4, std::ios::cur);
        return true;
    }
    Rewind(stream);
    return false;
}

bool flaSound::IsMP3(std::istream& stream)
{
    char byte;
    while (stream.get(byte)) {
        if (static_cast<unsigned char>(byte) != 0xFF)
            continue;
        char next;
        if (!stream.get(next))
            break;
        // A byte that fails this test cannot be 0xFF, so having consumed it skips no possible
        // frame start.
        if ((static_cast<unsigned char>(next) & 0xE0) != 0xE0)
            continue;
        // The first candidate decides.
        stream.seekg(-2, std::ios::cur);
        char head[4];
        const bool complete = static_cast<bool>(stream.read(head, 4));
        // A short read sets the fail bit, so it is cleared before stepping back; the stream then
        // stands on the candidate's first byte, where MP3RipInfo expects it.
        stream.clear();
        stream.seekg(-static_cast<std::streamoff>(complete ? 4 : stream.gcount()), std::ios::cur);
        return complete && IsValidMP3FrameHeader(ULong(head, false));
    }
    stream.clear();
    return false;
}

bool flaSound::IsValidMP3FrameHeader(unsigned long h)
{
    // Needs the eleven sync bits and refuses the reserved version, layer, sample rate and emphasis
    // values and the all-ones bit rate. 0xFFFB9000 passes; 0xFFFFFFFF fails on its bit rate.
    return (h & 0xFFE00000ul) == 0xFFE00000ul && (h & 0x180000) != 0x80000 && (h & 0x60000) != 0 &&
           (h & 0xF000) != 0xF000 && (h & 0xC00) != 0xC00 && (h & 3) != 2;
}

void flaSound::SetMP3SampleRate(unsigned long h)
{
    static const unsigned int kMpeg1[3] = {44100, 48000, 32000};
    static const unsigned int kMpeg2[3] = {22050, 24000, 16000};
    static const unsigned int kMpeg25[3] = {11025, 12000, 8000};
    const unsigned long version = h & 0x180000;
    const unsigned long index = (h & 0xC00) >> 10;
    // Stays in force for the reserved index 3; as it equals no SWF rate, the sound ends up
    // unsupported.
    unsigned int rate = 3072;
    if (index < 3)
        rate = version == 0x180000 ? kMpeg1[index] : version == 0x100000 ? kMpeg2[index] : kMpeg25[index];
    // Snaps to a rate the tag can express and notes any difference: 44100 is kept, while 48000
    // becomes 44100 and clears the flag.
    m_sampleRate = CodeRate(RateCode(rate));
    if (m_sampleRate != rate)
        m_supported = false;
}

void flaSound::SetMP3SampleCount(std::istream& stream, unsigned long)
{
    // Everything from the current position to the end becomes the buffer's size, so the stream has
    // to stand on the first frame header; the position is restored for the caller's read.
    const std::streampos header = stream.tellg();
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg() - header;
    stream.seekg(header);
    const unsigned int bytes = size > 0 ? static_cast<unsigned int>(size) : 0;
    m_data.SetData(new unsigned char[bytes > 0 ? bytes : 1](), bytes);
    // Not computed: the player plays the data to its end.
    m_sampleCount = 2147483647;
}

bool flaSound::MP3RipInfo(std::istream& stream)
{
    char head[4];
    stream.read(head, 4);
    stream.seekg(-4, std::ios::cur);
    const unsigned long h = ULong(head, false);
    m_format = eMP3;
    // Channel mode 3 is mono; the other three modes carry two channels.
    m_channels = (h & 0xC0) == 0xC0 ? 1 : 2;
    // Has to come before the read below, since it allocates the buffer and sets the size to be
    // read.
    SetMP3SampleCount(stream, h);
    m_sampleSize = 16;
    SetMP3SampleRate(h);
    stream.read(reinterpret_cast<char*>(m_data.GetData()), m_data.GetSize());
    return true;
}

bool flaSound::RipInfo()
{
    if (!m_soundData)
        return false;
    unsigned long count = 0;
    unsigned char const* bytes = m_soundData->GetSoundDataPtr(count);
    if (!bytes || count == 0)
        return false;
    std::istringstream stream(std::string(reinterpret_cast<char const*>(bytes), count));
    // The MP3 scan comes last because it accepts a frame header at any offset, which WAV or AIFF
    // samples could imitate. A recognised WAV or AIFF ends the search, and its handler answers
    // false.
    if (IsWAV(stream))
        return WAVRipInfo(stream);
    if (IsAIFF(stream))
        return AIFFRipInfo(stream);
    if (IsMP3(stream))
        return MP3RipInfo(stream);
    return false;
}

void flaSound::ReadSoundFromFile(flaRead& reader)
{
    m_id = reader.GetWord();
    m_supported = false;
    const unsigned format = reader.GetBits(4);
    // Format numbers other than ADPCM and MP3 are treated as uncompressed.
    m_format = format == eADPCM ? eADPCM : format == eMP3 ? eMP3 : eUncompressed;
    m_sampleRate = CodeRate(reader.GetBits(2));
    m_sampleSize = reader.GetBits(1) ? 16 : 8;
    m_channels = static_cast<unsigned short>(reader.GetBits(1) + 1);
    m_sampleCount = reader.GetDWord();
    if (m_format == eADPCM)
        ReadSoundADPCM(reader);
    else if (m_format == eMP3)
        ReadSoundMP3(reader);
    else
        ReadSoundNotCompress(reader);
}

// The buffers hold the tag's bytes, whatever the counts in the file say.
void flaSound::ReadSoundNotCompress(flaRead& reader)
{
    // 1000 samples of 16-bit stereo ask for 2 * 1000 * 2 = 4000 bytes.
    m_data.Read(reader, m_sampleSize / 8u * m_sampleCount * m_channels);
}

void flaSound::ReadSoundADPCM(flaRead& reader)
{
    m_data.Read(reader, reader.BytesLeftInTag());
}

void flaSound::ReadSoundMP3(flaRead& reader)
{
    m_data.SetSeekSamples(reader.GetWord());
    m_data.Read(reader, reader.BytesLeftInTag());
}

// Both forms of the head are read alike, so the flag is ignored; the sample count is 16 bits here,
// not 32.
void flaSound::ReadSoundStreamFromFile(bool, flaRead& reader)
{
    m_stream = true;
    m_supported = false;
    m_playback = reader.GetByte();
    const unsigned format = reader.GetBits(4);
    m_format = format == eADPCM ? eADPCM : format == eMP3 ? eMP3 : eUncompressed;
    m_sampleRate = CodeRate(reader.GetBits(2));
    m_sampleSize = reader.GetBits(1) ? 16 : 8;
    m_channels = static_cast<unsigned short>(reader.GetBits(1) + 1);
    m_sampleCount = reader.GetWord();
}

flaBuffer* flaSound::ReadSoundStreamBlockFromFile(flaRead& reader) const
{
    auto* block = new flaBuffer;
    // The caller owns the returned block, but if reading throws it never gets the pointer, so the
    // block is freed here.
    try {
        if (m_format == eMP3) {
            block->SetSampleCount(reader.GetWord());
            block->SetSeekSamples(reader.GetWord());
        }
        block->Read(reader, reader.BytesLeftInTag());
    } catch (...) {
        delete block;
        throw;
    }
    return block;
}
