#pragma once
// The sounds of a project, kept as files in its "Sound" folder. At this stage
// the project holds no sounds: saving writes and removes nothing.

#include "PL_FileSpec.h"

class AS_SoundFileManager
{
public:
    AS_SoundFileManager();
    ~AS_SoundFileManager();

    AS_SoundFileManager(const AS_SoundFileManager&) = delete;
    AS_SoundFileManager& operator=(const AS_SoundFileManager&) = delete;

    void SetRootDirectory(const PL_FileSpec& folder) { m_root = folder; }
    const PL_FileSpec& GetRootDirectory() const { return m_root; }

    // Runs while the project is stored; adds nothing to the project stream.
    void SaveAllSoundFiles() {}
    void AfterStoreCompleted() {}

    // The sound file manager of the current project, or null.
    static AS_SoundFileManager* GetInstance();

private:
    PL_FileSpec m_root;
};
