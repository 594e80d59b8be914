#pragma once
// The playback range of a document: the user's own range, or, while the free
// range is off, the frame range of the project's current scene, asked at
// every call. Both ends are played.

#include "AS_DopeSheetId.h"

class CAnimationSetObj;

class SPO_Settings
{
public:
    SPO_Settings(CAnimationSetObj* project, AS_DopeSheetId scene);
    virtual ~SPO_Settings() = default;

    void SetPlaybackStartFrame(int frame) { m_start = frame; }
    void SetPlaybackEndFrame(int frame) { m_end = frame; }
    int GetPlaybackStartFrame() const;
    int GetPlaybackEndFrame() const;
    bool IsPlaybackFreeRange() const { return m_freeRange; }
    // Stores the flag, then takes the current scene's range as the stored
    // one, whatever the flag.
    void SetPlaybackFreeRange(bool on);

private:
    // The current scene's first and last frames; -1 and -1 without one.
    void SceneRange(int& first, int& last) const;

    CAnimationSetObj* m_project; // not owned
    AS_DopeSheetId m_scene;
    int m_start = 0;
    int m_end = 0;
    bool m_freeRange = false;
};
