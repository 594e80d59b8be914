/*
 * Reads bitmap tags into memory, writes them back and hands out the JPEG stream of each JPEG form.
 * A reader placed just after a tag header fills the id and the raw data; DumpInFile puts them
 * behind a new long-form header, charged to the bitmap's cost code. InitJpegData either joins the
 * movie's tables to the image in a new array or points into the bitmap's own data, which must then
 * outlive the result.
 */
#include "flaBits.h"

#include "flaDump.h"
#include "flaMovie.h"
#include "flaRead.h"

#include <cstring>

flaBitsJpegBase::~flaBitsJpegBase() = default;

// A null data counts as empty whatever size says; the array is adopted, not copied.
flaBitsJpegBase::flaBitsJpegBase(unsigned int id, char* data, unsigned int size)
    : m_size(data ? size : 0), m_data(reinterpret_cast<unsigned char*>(data))
{
    m_id = static_cast<int>(id);
}

void flaBitsJpegBase::ReadFromFile(flaRead& reader)
{
    m_id = reader.GetWord();
    // Taken after the id, so that it counts the data alone. The array below has at least one byte,
    // so m_data is not null even for an empty tag.
    m_size = reader.BytesLeftInTag();
    m_data.reset(new unsigned char[m_size > 0 ? m_size : 1]());
    reader.ReadRestOfTagData(m_data.get());
}

void flaBitsJpegBase::DumpInFileBase(flaDump& writer, unsigned short header) const
{
    writer.SetCostCode(m_costCode);
    writer.DataU16(header);
    writer.DataU32(m_size + 2ul);
    writer.DataU16(static_cast<unsigned short>(m_id));
    writer.ChunkDump(m_data.get(), m_size);
    writer.SetCostCode(0);
}

void flaBitsJpeg::DumpInFile(flaDump& writer) const
{
    // 447 is 6 << 6 | 63: tag code 6, with 63 saying that a U32 length follows.
    DumpInFileBase(writer, 447);
}

bool flaBitsJpeg::InitJpegData(JPEGData& out) const
{
    if (m_size < 2)
        return false;
    const unsigned int tables = m_movie->JPEGCopyTableSize();
    // The image's first two bytes give way to the tables: 500 table bytes and 1000 data bytes make
    // a stream of 1498.
    const unsigned int image = m_size - 2;
    auto* stream = new unsigned char[tables + image + 1];
    m_movie->JPEGCopyTable(stream);
    std::memcpy(stream + tables, m_data.get() + 2, image);
    out.jpegSize = tables + image;
    out.owned = true;
    out.jpeg = stream;
    return true;
}

void flaBitsJpeg2::DumpInFile(flaDump& writer) const
{
    DumpInFileBase(writer, 1407);
}

bool flaBitsJpeg2::InitJpegData(JPEGData& out) const
{
    // Before the picture: the erroneous header FF D9 FF D8, or an empty
    // table stream FF D8 FF D9 (ffmpeg's muxer writes one) that decoders
    // take for the whole picture.
    static const unsigned char kErrorHeader[4] = {0xFF, 0xD9, 0xFF, 0xD8};
    static const unsigned char kEmptyTables[6] = {0xFF, 0xD8, 0xFF, 0xD9, 0xFF, 0xD8};
    // Four bytes go in both cases; of the six compared in the second, the last FF D8 stays as the
    // start of the picture.
    const bool prefixed = (m_size >= 4 && std::memcmp(m_data.get(), kErrorHeader, 4) == 0) ||
                          (m_size >= 6 && std::memcmp(m_data.get(), kEmptyTables, 6) == 0);
    out.jpeg = m_data.get() + (prefixed ? 4 : 0);
    out.jpegSize = m_size - (prefixed ? 4 : 0);
    out.owned = false;
    return true;
}

void flaBitsJpeg3::DumpInFile(flaDump& writer) const
{
    DumpInFileBase(writer, 2303);
}

bool flaBitsJpeg3::InitJpegData(JPEGData& out) const
{
    if (m_size < 4)
        return false;
    unsigned char const* d = m_data.get();
    const unsigned long offset = d[0] | d[1] << 8 | d[2] << 16 | static_cast<unsigned long>(d[3]) << 24;
    // The test above keeps m_size - 4 from wrapping. With 150 bytes and an offset of 100, the JPEG
    // is bytes 4 to 103 and the alpha the last 46.
    if (offset > m_size - 4)
        return false;
    out.jpegSize = static_cast<unsigned int>(offset);
    out.owned = false;
    out.jpeg = m_data.get() + 4;
    out.alpha = m_data.get() + 4 + offset;
    out.alphaSize = static_cast<unsigned int>(m_size - offset - 4);
    return true;
}

flaBitsJpegBase* flaJPEGContainer::Find(unsigned int id) const
{
    for (auto const& bitmap : m_bitmaps)
        if (bitmap->GetId() == static_cast<int>(id))
            return bitmap.get();
    return nullptr;
}

void flaBitsLossless::ReadFromFile(flaRead& reader)
{
    m_id = reader.GetWord();
    m_format = reader.GetByte();
    m_width = reader.GetWord();
    m_height = reader.GetWord();
    // The byte holds the count less one, so 255 means 256 colours.
    m_colorTableCount = m_format == 3 ? reader.GetByte() + 1 : 1;
    m_size = reader.BytesLeftInTag();
    m_data.reset(new unsigned char[m_size > 0 ? m_size : 1]());
    reader.ReadRestOfTagData(m_data.get());
}

void flaBitsLossless::DumpInFile(flaDump& writer) const
{
    writer.SetCostCode(m_costCode);
    writer.DataU16(static_cast<unsigned short>(m_code << 6 | 63));
    // Id, format, width and height take 2 + 1 + 2 + 2 = 7 bytes; format 3 adds the colour count
    // byte.
    writer.DataU32(m_size + (m_format == 3 ? 8ul : 7ul));
    writer.DataU16(static_cast<unsigned short>(m_id));
    writer.DataU8(m_format);
    writer.DataU16(m_width);
    writer.DataU16(m_height);
    if (m_format == 3)
        writer.DataU8(static_cast<unsigned char>(m_colorTableCount - 1));
    writer.ChunkDump(m_data.get(), m_size);
    writer.SetCostCode(0);
}
