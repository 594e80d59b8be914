#pragma once
// The sounds of a project, each stored once as a file in its "Sound" folder
// under a name unique in the project. Equal bytes give the same sound, so a
// sound imported or pasted twice is stored once.

#include "MMX_SoundData.h"
#include "PL_FileSpec.h"
#include "UT_SharedPtr.h"

#include <memory>
#include <vector>

// The folder of the project's sounds inside the project folder.
inline constexpr const char* AS_SOUND_LEVEL_SUB_DIR = "Sound";

class AS_SoundFileManager
{
public:
    using SoundList = std::vector<UT_SharedPtr<MMX_SoundData>>;

    AS_SoundFileManager();
    ~AS_SoundFileManager();

    AS_SoundFileManager(const AS_SoundFileManager&) = delete;
    AS_SoundFileManager& operator=(const AS_SoundFileManager&) = delete;

    void SetRootDirectory(const PL_FileSpec& folder) { m_root = folder; }
    const PL_FileSpec& GetRootDirectory() const { return m_root; }
    PL_FileSpec GetSoundFolder() const;
    const SoundList& GetSounds() const { return *m_sounds; }

    UT_SharedPtr<MMX_SoundData> Find(const UT_String& name) const;
    // The sound of that name when its bytes are these, else the first sound
    // with these bytes, else null.
    UT_SharedPtr<MMX_SoundData> Find(const UT_String& name, const unsigned char* bytes,
                                     unsigned long count) const;
    // A name no sound has, numbered before the extension; a name that is no
    // plain file name (empty, ".", "..", with a folder separator) is replaced.
    void FindUniqueName(UT_String& name) const;
    // True for a name that stays inside the sound folder.
    static bool IsValidSoundName(const UT_String& name);

    // Null when the bytes cannot be taken.
    UT_SharedPtr<MMX_SoundData> CreateWithPtr(const UT_String& name, const unsigned char* bytes,
                                              unsigned long count);
    // Null when the file cannot be accessed or read as a sound.
    UT_SharedPtr<MMX_SoundData> CreateImportedFile(const PL_FileSpec& file);
    // The stored sound of that name, read when its bytes are first needed;
    // null for a name that would leave the sound folder.
    UT_SharedPtr<MMX_SoundData> CreateOpenFile(const UT_String& name);

    // While the project is stored: writes the sounds in use that are not in
    // the folder yet and removes the files of those no longer used. Adds
    // nothing to the project stream. False when a file could not be written:
    // the error is logged and the save rolls back.
    bool SaveAllSoundFiles();
    // After a successful save the sounds nothing uses leave the list and the
    // others count as stored in the folder.
    void AfterStoreCompleted();

    // The sound file manager of the current project, or null.
    static AS_SoundFileManager* GetInstance();

private:
    static bool IsDecodable(const UT_SharedPtr<MMX_SoundData>& sound);
    static bool IsInUse(const UT_SharedPtr<MMX_SoundData>& sound) { return sound->GetShareCount() > 1; }

    PL_FileSpec m_root;
    std::unique_ptr<SoundList> m_sounds;
};
