/*
 * Keeps the bytes of one sound in memory and moves them between import, the project folder and the
 * save journal. An import fills the block at once, while OpenFile_priv notes just name and folder
 * and GetSoundDataHandle reads the file when the bytes are first asked for. A failed read sets
 * m_readFailed, which stops further reads until AddData clears it. Saving takes two steps: DoSave
 * writes what the folder lacks and remembers the folder, and CommitSave then makes it the sound's
 * own.
 */
#include "MMX_SoundData.h"

#include "CDatabaseManager.h"
#include "DB_Exception.h"
#include "PL_RegularFile.h"
#include "QT_Init.h"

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

// The waveform cache of the former form, "<name>.wfc": never read.
constexpr const char* kFormerCacheSuffix = ".wfc";

// ReadFile returns false for kMissingOrEmpty and true for the other three, though only kWhole
// brings bytes.
enum class ReadResult { kMissingOrEmpty, kCannotOpen, kShort, kWhole };

// Only a regular file of a bounded size is read: a pipe or device named as a
// sound would block for ever or never end, and a folder cannot be read.
ReadResult ReadWholeFile(const PL_FileSpec& file, MMX_SoundData::DataBlock& bytes)
{
    const std::string path = file.GetUTF8Path();
    struct stat info;
    // The size is tested for regular files alone, since pipes and devices may report 0 too; those
    // go on to ReadAll and end as kCannotOpen.
    if (path.empty() || stat(path.c_str(), &info) != 0 || (S_ISREG(info.st_mode) && info.st_size == 0))
        return ReadResult::kMissingOrEmpty;
    PL_RegularFile::Refusal refusal = PL_RegularFile::Refusal::kNone;
    MMX_SoundData::DataBlock read;
    if (!PL_RegularFile::ReadAll(file, kMaxSoundFileBytes, read, refusal))
        return refusal == PL_RegularFile::Refusal::kShort ? ReadResult::kShort : ReadResult::kCannotOpen;
    // Emptied since it was looked at.
    if (read.empty())
        return ReadResult::kCannotOpen;
    bytes = std::move(read);
    return ReadResult::kWhole;
}

// An empty cache file counts as no cache.
bool Usable(const PL_FileSpec& file)
{
    return file.IsFile() && file.GetFileLength() > 0;
}

} // namespace

MMX_SoundData::~MMX_SoundData()
{
    // Putting an empty spec in place of the scratch file deletes that file, so it does not outlive
    // the sound.
    SetScratchFile(PL_FileSpec());
}

PL_FileSpec MMX_SoundData::FileIn(const PL_FileSpec& folder, const UT_String& name)
{
    return PL_FileSpec(UT_String(folder.GetFilePath() + UT_Char(u'/') + name));
}

void MMX_SoundData::ReleaseData()
{
    m_data.reset();
    m_locked = false;
}

bool MMX_SoundData::ImportFile_priv(const PL_FileSpec& file, const UT_String& name)
{
    if (QT_Init::InitQTML() != 0)
        return false;
    // From here the sound no longer refers to a stored file, even if the import fails. ReadFile
    // can return true without bytes, hence the second test on the block.
    m_opened = false;
    if (!ReadFile(file) || !m_data)
        return false; // a sound without bytes is no import
    m_name = name;
    return true;
}

bool MMX_SoundData::ImportFile_priv(const char* bytes, unsigned long count, const UT_String& name)
{
    if (QT_Init::InitQTML() != 0)
        return false;
    m_opened = false;
    try {
        // Null bytes give an empty block whatever the count, which GetSoundDataHandle reports as
        // null and 0. When memory runs out, the former bytes and name stay.
        m_data =
            std::make_unique<DataBlock>(reinterpret_cast<const unsigned char*>(bytes),
                                        reinterpret_cast<const unsigned char*>(bytes) + (bytes ? count : 0));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_locked = false;
    m_name = name;
    // The waveform belonged to the former bytes.
    m_waveform.reset();
    return true;
}

bool MMX_SoundData::OpenFile_priv(const UT_String& name, const PL_FileSpec& folder)
{
    // Bytes already in memory are kept, and while they are there the stored file is not read.
    m_opened = true;
    m_name = name;
    m_folder = folder;
    return true;
}

bool MMX_SoundData::ReadFile(const PL_FileSpec& file)
{
    if (m_readFailed)
        return false;
    DataBlock bytes;
    switch (ReadWholeFile(file, bytes)) {
    case ReadResult::kMissingOrEmpty:
        m_readFailed = true;
        return false;
    case ReadResult::kCannotOpen:
        m_readFailed = true;
        return true;
    case ReadResult::kShort:
        // A file that broke off part way also drops the bytes held before; the two failures above
        // leave them alone.
        ReleaseData();
        m_readFailed = true;
        return true;
    case ReadResult::kWhole:
        break;
    }
    m_data = std::make_unique<DataBlock>(std::move(bytes));
    m_locked = false;
    m_readFailed = false;
    return true;
}

const MMX_SoundData::DataBlock* MMX_SoundData::GetSoundDataHandle(unsigned long& count)
{
    // This may read from the disk, so the first call can be slow. After a failed read the test on
    // m_readFailed keeps each later call from trying again.
    if (!m_data && m_opened && !m_readFailed)
        ReadFile(FileIn(m_folder, m_name));
    count = m_data ? static_cast<unsigned long>(m_data->size()) : 0;
    return m_data && !m_data->empty() ? m_data.get() : nullptr;
}

const unsigned char* MMX_SoundData::GetSoundDataPtr(unsigned long& count)
{
    const DataBlock* block = GetSoundDataHandle(count);
    if (!block)
        return nullptr;
    // The lock is a flag for callers to ask about; it does not hold back AddData or an import.
    // Either can free the memory the returned pointer refers to, so take the pointer afresh after
    // them.
    m_locked = true;
    return block->data();
}

void MMX_SoundData::LockData()
{
    // Does not load a stored sound: without bytes in memory the flag stays false.
    m_locked = m_data != nullptr;
}

void MMX_SoundData::UnlockData()
{
    m_locked = false;
}

void MMX_SoundData::AddData(const char* bytes, unsigned long count)
{
    // A stored sound whose bytes were not read yet has no block, so nothing is appended to it.
    if (!m_data || !bytes || count == 0)
        return;
    m_data->insert(m_data->end(), reinterpret_cast<const unsigned char*>(bytes),
                   reinterpret_cast<const unsigned char*>(bytes) + count);
    m_readFailed = false;
}

bool MMX_SoundData::IsSameSound(const char* bytes, unsigned long count)
{
    // Comparing may load the stored file. Sizes are compared first, so two sounds without bytes
    // are the same even when the pointer is null.
    unsigned long own = 0;
    const DataBlock* block = GetSoundDataHandle(own);
    if (own != count)
        return false;
    return count == 0 || (block && bytes && std::memcmp(block->data(), bytes, count) == 0);
}

bool MMX_SoundData::GetSoundFormat(SoundFormat& format) const
{
    // While no format was set this hands out zeros; the return value tells the two cases apart.
    format = m_format;
    return m_formatKnown;
}

void MMX_SoundData::SetSoundFormat(const SoundFormat& format)
{
    m_format = format;
    m_formatKnown = true;
}

bool MMX_SoundData::GetFileSpec(PL_FileSpec& file) const
{
    if (!m_opened)
        return false;
    file = FileIn(m_folder, m_name);
    return true;
}

UT_String MMX_SoundData::GetExtension() const
{
    // "a.b.wav" gives "wav", and a name that ends in a dot gives an empty string.
    const std::size_t dot = m_name.rfind(u'.');
    return dot == UT_String::npos ? UT_String() : UT_String(m_name.substr(dot + 1));
}

void MMX_SoundData::SetScratchFile(const PL_FileSpec& file)
{
    // Setting the same file again must not delete it, hence the comparison.
    if (m_scratchFile.IsValid() && m_scratchFile != file)
        m_scratchFile.Delete();
    m_scratchFile = file;
}

UT_String MMX_SoundData::GetWffFileName() const
{
    // "speech.v2.wav" becomes "speech.v2.wff"; a name without a dot just gets the suffix.
    const std::size_t dot = m_name.rfind(u'.');
    const UT_String stem = dot == UT_String::npos ? m_name : UT_String(m_name.substr(0, dot));
    return stem + UT_String(".wff");
}

const MMX_SoundData::WaveForm* MMX_SoundData::LoadWFFData()
{
    if (m_waveform || !m_opened || m_readFailed)
        return m_waveform.get();
    // A missing cache is not remembered, so the next call looks for it again.
    const PL_FileSpec cache = FileIn(m_folder, GetWffFileName());
    if (!Usable(cache))
        return nullptr;
    if (std::FILE* file = cache.get_fs("rb")) {
        m_waveform.reset(ReadWaveForm(file));
        std::fclose(file);
    }
    return m_waveform.get();
}

void MMX_SoundData::SetWFFData(WaveForm* waveform)
{
    m_waveform.reset(waveform);
}

// The caller owns the result. A file with nothing after its first four bytes gives an empty
// waveform, not null.
MMX_SoundData::WaveForm* MMX_SoundData::ReadWaveForm(std::FILE* file)
{
    char magic[4] = {};
    if (!file || std::fread(magic, 1, 4, file) != 4)
        return nullptr;
    auto waveform = std::make_unique<WaveForm>();
    if (std::memcmp(magic, "TXTW", 4) == 0) {
        int left = 0;
        int right = 0;
        // Reading stops at the first text that is not an integer and keeps the pairs before it.
        // The low byte is what counts: -3 is stored as 0xFD.
        while (std::fscanf(file, "%i%i", &left, &right) == 2)
            waveform->emplace_back(static_cast<char>(left & 0xFF), static_cast<char>(right & 0xFF));
        return waveform.release();
    }
    if (std::memcmp(magic, "BINW", 4) != 0)
        return nullptr;
    char pair[2];
    std::size_t count = 0;
    while ((count = std::fread(pair, 1, 2, file)) == 2)
        waveform->emplace_back(pair[0], pair[1]);
    // An odd byte at the end stands for a pair of itself.
    if (count == 1)
        waveform->emplace_back(pair[0], pair[0]);
    return waveform.release();
}

void MMX_SoundData::WriteWaveForm(std::FILE* file) const
{
    // Without a waveform the four letters are written alone, which ReadWaveForm reads back as an
    // empty one.
    std::fwrite("BINW", 1, 4, file);
    if (m_waveform && !m_waveform->empty()) {
        std::vector<char> bytes;
        bytes.reserve(m_waveform->size() * 2);
        for (const auto& [left, right] : *m_waveform) {
            bytes.push_back(left);
            bytes.push_back(right);
        }
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
}

bool MMX_SoundData::DoSave(const PL_FileSpec& folder)
{
    const PL_FileSpec soundFile = FileIn(folder, m_name);
    const PL_FileSpec cacheFile = FileIn(folder, GetWffFileName());
    try {
        // A file already there is left as it is. Otherwise the bytes may still come from m_folder,
        // the former place, which is why m_folder must not change before CommitSave.
        if (!soundFile.IsFile()) {
            unsigned long count = 0;
            const DataBlock* block = GetSoundDataHandle(count);
            // Without bytes there is nothing to write; the file stays missing.
            if (block)
                CDatabaseManager::StoreDataFile(soundFile, block->data(), block->size());
        }
        // A waveform cached beside the sound travels with it to a new folder.
        LoadWFFData();
        if (m_waveform && !cacheFile.IsFile()) {
            // The same layout as WriteWaveForm, built in memory because the journal takes a block
            // of bytes.
            std::vector<char> bytes{'B', 'I', 'N', 'W'};
            for (const auto& [left, right] : *m_waveform) {
                bytes.push_back(left);
                bytes.push_back(right);
            }
            CDatabaseManager::StoreDataFile(cacheFile, bytes.data(), bytes.size());
        }
    } catch (const DB_Exception&) {
        // Logged, and the journal rolls back: the sound stays unsaved.
        m_savingFolder = PL_FileSpec();
        return false;
    }
    m_savingFolder = folder;
    return true;
}

void MMX_SoundData::CommitSave()
{
    // Does nothing unless the last DoSave succeeded, and clearing the folder below makes a second
    // call harmless.
    if (!m_savingFolder.IsValid())
        return;
    m_folder = m_savingFolder;
    m_opened = true;
    m_savingFolder = PL_FileSpec();
}

bool MMX_SoundData::RemoveFile(const PL_FileSpec& folder)
{
    if (!m_opened)
        return true;
    // The deletions are journal entries. Loading the bytes first also lets a later DoSave write
    // the file again.
    const PL_FileSpec soundFile = FileIn(folder, m_name);
    if (!soundFile.IsFile())
        return false;
    // Once deleted the file can no longer give the bytes.
    unsigned long count = 0;
    GetSoundDataHandle(count);
    CDatabaseManager::AddDeleteFileEntry(soundFile);
    for (const UT_String& cache : {GetWffFileName(), UT_String(m_name + UT_String(kFormerCacheSuffix))}) {
        const PL_FileSpec file = FileIn(folder, cache);
        if (file.IsFile())
            CDatabaseManager::AddDeleteFileEntry(file);
    }
    return true;
}
