#pragma once
// What changed in the scene-planning settings, as told to their observers.

struct SPO_SettingsUpdateData
{
    enum Code : int { kPlaybackStartFrame = 6, kPlaybackEndFrame = 7, kPlaybackFreeRange = 8 };

    int code = 0;
};
