#include "flaQZData.h"

#include "flaDump.h"
#include "flaRead.h"

#include <cstring>

namespace {

constexpr char kQZSignature[12] = "QUORRELCORP";

} // namespace

flaPalette* flaQZData::GetPaletteInformation()
{
    if (!m_palette)
        m_palette = std::make_unique<flaPalette>();
    return m_palette.get();
}

void flaQZData::Dump(flaDump& writer) const
{
    if (!m_palette)
        return;
    writer.DataU16(0xB6FF);
    const int lengthPosition = writer.GetCurrentPosition();
    writer.DataU32(0);
    writer.ChunkDump(kQZSignature, sizeof(kQZSignature));
    m_palette->Dump(writer);
    writer.FixU32(lengthPosition,
                  static_cast<unsigned long>(writer.GetCurrentPosition() - lengthPosition - 4));
}

bool flaQZData::Read(flaRead& reader)
{
    if (reader.BytesLeftInTag() < sizeof(kQZSignature))
        return false;
    char signature[sizeof(kQZSignature)];
    reader.GetNBytes(sizeof(signature), signature);
    // The signature's 0 byte is its last, so all 12 bytes are compared.
    if (std::memcmp(signature, kQZSignature, sizeof(kQZSignature)) != 0)
        return false;
    while (reader.BytesLeftInTag() >= 5) {
        unsigned long magic = 0;
        for (int i = 0; i < 4; ++i)
            magic = (magic << 8) | reader.GetByte();
        if (magic != flaPalette::kMagic && magic != flaPalette::kOlderMagic)
            return false;
        if (m_palette)
            return false;
        m_palette = std::make_unique<flaPalette>(magic);
        if (!m_palette->Read(reader))
            return false;
    }
    return reader.GetPosition() == reader.GetTagEnd();
}
