/*
 * Writes a movie into a flaDump buffer and from there to disk: header, actions of the optional
 * preloader, then bitmaps, fonts and frames, ended by a closing tag. The stages share the writer
 * and must run in that order, because the last one goes back to fill in the file length that the
 * header left open. The stages return nothing; a problem is recorded in the writer and looked at
 * once, before the file is written.
 */
#include "flaMovie.h"

#include "PL_FileSpec.h"
#include "flaDump.h"

#include <algorithm>
#include <utility>

bool flaMovie::DumpMovieToFile(PL_FileSpec const& path, flaDump& writer, bool& compress)
{
    DumpHeaderToBuffer(writer);
    if (m_preloader)
        DumpPreloaderToBuffer(writer);
    DumpMovieToBuffer(writer);
    if (writer.HasFailed()) {
        compress = false;
        return false;
    }
    return writer.WriteFileOnDisk(path, compress);
}

void flaMovie::DumpHeaderToBuffer(flaDump& writer)
{
    writer.DataU8('F');
    writer.DataU8('W');
    writer.DataU8('S');
    writer.DataU8(kVersion);
    // Holds the place of the file length, at offset 4 after three letters and the version;
    // DumpMovieToBuffer overwrites it at its end.
    writer.DataU32(2500);
    // Sizes go out in twips, 20 to a pixel: 550 becomes 11000.
    const long width = long(m_width) * 20;
    const long height = long(m_height) * 20;
    if (std::max(width, height) > (1l << 30))
        writer.SetFailed("a frame too large for its rectangle");
    if (m_frames.size() > 0xFFFF)
        writer.SetFailed("more than 65535 frames");
    // The added bit is for the sign, since the fields are signed.
    const int bits = flaDump::GetBitNumber(static_cast<int>(std::max(width, height))) + 1;
    writer.UBits(static_cast<unsigned long>(bits), 5);
    writer.SBits(0, bits);
    writer.SBits(width, bits);
    writer.SBits(0, bits);
    writer.SBits(height, bits);
    // 8.8 fixed point without a fraction: a rate of 12 gives 0x0C00.
    writer.DataU16(static_cast<unsigned short>((m_frameRate & 0xFF) << 8));
    writer.DataU16(static_cast<unsigned short>(m_frames.size()));
}

void flaMovie::DumpPreloaderToBuffer(flaDump& writer)
{
    for (int index = 0; index < 2; ++index)
        if (flaFrame* frame = GetFrame(index))
            frame->DumpActionsToBuffer(writer);
}

void flaMovie::DumpAllBitmap(flaDump& writer)
{
    if (!m_jpegTables.empty()) {
        // A tag word is code * 64 + length, where 63 means that a 32-bit length follows.
        writer.DataU16(8 * 64 + 63);
        writer.DataU32(static_cast<unsigned long>(m_jpegTables.size()));
        writer.ChunkDump(m_jpegTables.data(), static_cast<unsigned int>(m_jpegTables.size()));
    }
    for (std::size_t i = 0; i < m_jpegs.size(); ++i)
        m_jpegs[i]->DumpInFile(writer);
    for (auto const& bitmap : m_lossless)
        bitmap->DumpInFile(writer);
    for (auto const& bitmap : m_lossless2)
        bitmap->DumpInFile(writer);
}

flaMovie const* flaMovie::s_currentMovie = nullptr;

void flaMovie::DumpAllFonts(flaDump& writer)
{
    for (auto const& [info, font] : m_fonts)
        font->DumpCharacterInFile(writer);
}

void flaMovie::DumpMovieToBuffer(flaDump& writer)
{
    // Puts the former s_currentMovie back on leaving, even by an exception.
    struct CurrentMovie
    {
        explicit CurrentMovie(flaMovie const* movie) : previous(std::exchange(s_currentMovie, movie)) {}
        ~CurrentMovie() { s_currentMovie = previous; }
        flaMovie const* previous;
    } current(this);
    if (m_protect)
        writer.DataU16(24 * 64);
    DumpAllBitmap(writer);
    DumpAllFonts(writer);
    m_streamedSound.DumpHeader(writer);
    flaFrame const* previous = nullptr;
    // A preloader's two frames have already gone out as actions, so the loop starts at index 2,
    // with no previous frame.
    for (int index = m_preloader ? 2 : 0; index < GetFrameCount(); ++index) {
        flaFrame const& frame = *m_frames[static_cast<std::size_t>(index)];
        if (m_streamedSound.IsActive() && frame.GetStreamedSound())
            m_streamedSound.DumpBlock(writer, *frame.GetStreamedSound());
        for (unsigned int i = 0; i < frame.GetSoundCount(); ++i) {
            flaSoundInfo const& event = *frame.GetSound(i);
            if (flaSound* sound = GetSound(event.GetSoundId()))
                sound->DumpSoundInFile(writer);
            event.DumpSoundStartInFile(writer);
        }
        frame.DumpFrameInFile(writer, previous, true);
        previous = &frame;
    }
    if (m_paletteTag)
        m_privateData.Dump(writer);
    writer.DataU16(0);
    // Offset 4 is right only if the header began at position 0 of the writer.
    writer.FixU32(4, static_cast<unsigned long>(writer.GetCurrentPosition()));
}
