#pragma once
// A project sound: the bytes of one sound file under its name in the
// project's "Sound" folder. The bytes of a stored sound are read from its
// file when first needed; its format and waveform are decoded on demand.

#include "MMX_SoundDecoder.h"
#include "PL_FileSpec.h"
#include "UT_ShareBase.h"
#include "UT_String.h"

#include <vector>

class MMX_SoundData : public UT_ShareBase
{
public:
    using SoundFormat = MMX_SoundFormat;
    using WaveForm = std::vector<std::pair<char, char>>;

    // The waveform cache is stored beside the sound under its name and this.
    static constexpr const char* kWaveformCacheSuffix = ".wfc";

    const UT_String& GetName() const { return m_name; }

    // The bytes of the sound file (read from the stored file when first
    // needed); null and count 0 when there are none.
    const unsigned char* GetSoundDataPtr(unsigned long& count);
    bool IsSameSound(const char* bytes, unsigned long count);

    // False when the file cannot be read or holds no sound.
    bool ImportFile_priv(const PL_FileSpec& file, const UT_String& name);
    // Takes a copy of the bytes.
    bool ImportFile_priv(const char* bytes, unsigned long count, const UT_String& name);
    // Refers to the stored file of that name in the folder, as saved.
    bool OpenFile_priv(const UT_String& name, const PL_FileSpec& folder);

    // Writes the file and its waveform cache through the save journal when
    // the file is not in the folder yet; the sound then counts as saved.
    void DoSave(const PL_FileSpec& folder);
    // When the sound was saved and its file exists, the journal deletes the
    // file and its waveform cache.
    void RemoveFile(const PL_FileSpec& folder);
    bool IsSaved() const { return m_saved; }

    // False while the bytes cannot be decoded.
    bool GetSoundFormat(SoundFormat& format);
    const WaveForm* GetWaveForm();

private:
    bool Decode();
    static PL_FileSpec FileIn(const PL_FileSpec& folder, const UT_String& name);

    UT_String m_name;
    std::vector<unsigned char> m_bytes;
    bool m_bytesRead = false;
    PL_FileSpec m_storedFile;
    bool m_saved = false;
    bool m_decodeTried = false;
    bool m_decoded = false;
    SoundFormat m_format;
    WaveForm m_waveform;
};
