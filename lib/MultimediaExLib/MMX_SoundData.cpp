#include "MMX_SoundData.h"

#include "CDatabaseManager.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

bool ReadWholeFile(const PL_FileSpec& file, std::vector<unsigned char>& bytes)
{
    std::ifstream stream;
    file.get_fstream(stream, std::ios::in | std::ios::binary);
    if (!stream)
        return false;
    std::vector<unsigned char> read((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    if (stream.bad())
        return false;
    bytes = std::move(read);
    return true;
}

} // namespace

PL_FileSpec MMX_SoundData::FileIn(const PL_FileSpec& folder, const UT_String& name)
{
    return PL_FileSpec(UT_String(folder.GetFilePath() + UT_Char(u'/') + name));
}

const unsigned char* MMX_SoundData::GetSoundDataPtr(unsigned long& count)
{
    if (!m_bytesRead && m_storedFile.IsValid()) {
        m_bytesRead = true;
        ReadWholeFile(m_storedFile, m_bytes);
    }
    count = static_cast<unsigned long>(m_bytes.size());
    return m_bytes.empty() ? nullptr : m_bytes.data();
}

bool MMX_SoundData::IsSameSound(const char* bytes, unsigned long count)
{
    unsigned long own = 0;
    const unsigned char* data = GetSoundDataPtr(own);
    if (own != count)
        return false;
    return count == 0 || std::memcmp(data, bytes, count) == 0;
}

bool MMX_SoundData::ImportFile_priv(const PL_FileSpec& file, const UT_String& name)
{
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(file, bytes))
        return false;
    MMX_SoundFormat format;
    WaveForm waveform;
    if (!MMX_SoundDecoder::Decode(bytes.data(), bytes.size(), format, waveform))
        return false;
    m_name = name;
    m_bytes = std::move(bytes);
    m_bytesRead = true;
    m_format = format;
    m_waveform = std::move(waveform);
    m_decodeTried = m_decoded = true;
    return true;
}

bool MMX_SoundData::ImportFile_priv(const char* bytes, unsigned long count, const UT_String& name)
{
    m_name = name;
    m_bytes.assign(reinterpret_cast<const unsigned char*>(bytes),
                   reinterpret_cast<const unsigned char*>(bytes) + count);
    m_bytesRead = true;
    return true;
}

bool MMX_SoundData::OpenFile_priv(const UT_String& name, const PL_FileSpec& folder)
{
    m_name = name;
    m_storedFile = FileIn(folder, name);
    m_saved = true;
    return true;
}

void MMX_SoundData::DoSave(const PL_FileSpec& folder)
{
    const PL_FileSpec target = FileIn(folder, m_name);
    if (!target.IsFile()) {
        unsigned long count = 0;
        const unsigned char* bytes = GetSoundDataPtr(count);
        CDatabaseManager::StoreDataFile(target, bytes, count);
        const WaveForm* waveform = GetWaveForm();
        CDatabaseManager::StoreDataFile(FileIn(folder, m_name + UT_String(kWaveformCacheSuffix)),
                                        waveform && !waveform->empty() ? waveform->data() : nullptr,
                                        waveform ? waveform->size() * 2 : 0);
    }
    m_storedFile = target;
    m_saved = true;
}

void MMX_SoundData::RemoveFile(const PL_FileSpec& folder)
{
    const PL_FileSpec target = FileIn(folder, m_name);
    if (!m_saved || !target.IsFile())
        return;
    // Once deleted the file can no longer give the bytes.
    unsigned long count = 0;
    GetSoundDataPtr(count);
    CDatabaseManager::AddDeleteFileEntry(target);
    const PL_FileSpec cache = FileIn(folder, m_name + UT_String(kWaveformCacheSuffix));
    if (cache.IsFile())
        CDatabaseManager::AddDeleteFileEntry(cache);
    m_saved = false;
}

bool MMX_SoundData::Decode()
{
    if (!m_decodeTried) {
        m_decodeTried = true;
        unsigned long count = 0;
        const unsigned char* bytes = GetSoundDataPtr(count);
        m_decoded = MMX_SoundDecoder::Decode(bytes, count, m_format, m_waveform);
    }
    return m_decoded;
}

bool MMX_SoundData::GetSoundFormat(SoundFormat& format)
{
    if (!Decode())
        return false;
    format = m_format;
    return true;
}

const MMX_SoundData::WaveForm* MMX_SoundData::GetWaveForm()
{
    return Decode() ? &m_waveform : nullptr;
}
