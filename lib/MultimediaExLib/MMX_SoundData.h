#pragma once
// A project sound: the bytes of one sound file exactly as the file has them,
// its name (unique in the project), its measured format and its waveform.
// A stored sound's bytes are read from the project's "Sound" folder when
// first needed, its waveform from the cache file "<stem>.wff" beside it.
// Shared by reference count between the clips that play it. GUI thread.

#include "PL_FileSpec.h"
#include "UT_ShareBase.h"
#include "UT_String.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

class MMX_SoundData : public UT_ShareBase
{
public:
    struct SoundFormat
    {
        unsigned int sampleRate = 0; // source frames a second
        short sampleSize = 0;        // bits
        short channels = 0;
        float duration = 0.0f;        // seconds
        unsigned int sampleCount = 0; // source frames
    };
    // (left, right) of every 1/1500 second: the top bytes of the samples.
    using WaveForm = std::vector<std::pair<char, char>>;
    using DataBlock = std::vector<unsigned char>;

    MMX_SoundData() = default;
    virtual ~MMX_SoundData();
    MMX_SoundData(const MMX_SoundData&) = delete;
    MMX_SoundData& operator=(const MMX_SoundData&) = delete;

    const UT_String& GetName() const { return m_name; }

    // False when the media libraries cannot start or the file gives no bytes.
    bool ImportFile_priv(const PL_FileSpec& file, const UT_String& name);
    // Takes a copy of the bytes.
    bool ImportFile_priv(const char* bytes, unsigned long count, const UT_String& name);
    // Refers to the stored file of that name in the folder; reads nothing.
    bool OpenFile_priv(const UT_String& name, const PL_FileSpec& folder);
    // Whether a read of a non-empty file was attempted; the block tells
    // whether bytes came. Only regular files of bounded size are read. After
    // a failure nothing is read again.
    bool ReadFile(const PL_FileSpec& file);

    // The bytes (read from the stored file when first needed); null and 0
    // when there are none. The block stays in place while a decoder uses it.
    const DataBlock* GetSoundDataHandle(unsigned long& count);
    // As GetSoundDataHandle, and the block is locked. The decoders take the
    // block afresh at each read, so appending (AddData) never leaves them
    // reading freed bytes.
    const unsigned char* GetSoundDataPtr(unsigned long& count);
    void LockData();
    void UnlockData();
    bool IsLocked() const { return m_locked; }
    // Appends to bytes already there; nothing without bytes.
    void AddData(const char* bytes, unsigned long count);
    bool IsSameSound(const char* bytes, unsigned long count);

    // Bytes their writer knows to be a plain 16-bit PCM WAV (speech this
    // program made): the decoder then does not look through their samples
    // for another codec's frames, which a file from elsewhere may hide
    // behind a PCM header.
    void SetPlainPcmWave(bool plain) { m_plainPcmWave = plain; }
    bool IsPlainPcmWave() const { return m_plainPcmWave; }

    bool GetSoundFormat(SoundFormat& format) const;
    void SetSoundFormat(const SoundFormat& format);
    // No platform file type: decoders decide by the name's extension.
    int GetType() const { return 0; }
    // The stored file; false while the sound is not a stored one.
    bool GetFileSpec(PL_FileSpec& file) const;
    bool IsOpened() const { return m_opened; }
    // After the last "."; empty without one.
    UT_String GetExtension() const;

    // A raw sample file that stands in for the bytes when decoding; the one
    // before is deleted from the disk.
    void SetScratchFile(const PL_FileSpec& file);
    const PL_FileSpec& GetScratchFile() const { return m_scratchFile; }

    // The name up to its last "." followed by ".wff".
    UT_String GetWffFileName() const;
    // The waveform in memory, or the one of the cache file of a stored sound;
    // null when none is known.
    const WaveForm* LoadWFFData();
    // The waveform in memory only.
    const WaveForm* GetWaveForm() const { return m_waveform.get(); }
    // Takes ownership.
    void SetWFFData(WaveForm* waveform);
    // "BINW" pairs or "TXTW" integers; null for anything else.
    static WaveForm* ReadWaveForm(std::FILE* file);
    void WriteWaveForm(std::FILE* file) const;

    // Writes the sound file and its cache through the save journal when they
    // are not in the folder yet. False, with the error logged and the save
    // marked to roll back, when a file cannot be written. The sound counts as
    // stored in the folder from CommitSave on, once the save went through.
    bool DoSave(const PL_FileSpec& folder);
    void CommitSave();
    // The journal deletes the stored file, its cache and a cache of the
    // former form "<name>.wfc". False when the stored file is missing.
    bool RemoveFile(const PL_FileSpec& folder);

private:
    static PL_FileSpec FileIn(const PL_FileSpec& folder, const UT_String& name);
    void ReleaseData();

    std::unique_ptr<DataBlock> m_data;
    std::unique_ptr<WaveForm> m_waveform;
    PL_FileSpec m_scratchFile;
    bool m_formatKnown = false;
    SoundFormat m_format;
    UT_String m_name;
    bool m_opened = false;
    bool m_readFailed = false;
    PL_FileSpec m_folder;
    PL_FileSpec m_savingFolder;
    bool m_locked = false;
    bool m_plainPcmWave = false;
};
