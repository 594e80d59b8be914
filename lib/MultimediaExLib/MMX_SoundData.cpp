#include "MMX_SoundData.h"

#include "CDatabaseManager.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sound files larger than this are refused rather than read into memory.
constexpr unsigned long long kMaxSoundFileBytes = 1ull << 30;

// Only a regular file of a bounded size is read: a pipe or device named as a
// sound would block for ever or never end, and a folder cannot be read.
bool ReadWholeFile(const PL_FileSpec& file, std::vector<unsigned char>& bytes)
{
    const std::string path = file.GetUTF8Path();
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    std::vector<unsigned char> read;
    bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                 static_cast<unsigned long long>(info.st_size) <= kMaxSoundFileBytes;
    try {
        if (whole)
            read.resize(static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    std::size_t done = 0;
    while (whole && done < read.size()) {
        const ssize_t count = ::read(fd, read.data() + done, read.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A file that shrank while read ends where it ends.
            whole = count == 0;
            read.resize(done);
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    close(fd);
    if (!whole)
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
