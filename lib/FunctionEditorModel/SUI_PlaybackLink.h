#pragma once
// What the function editor asks of the application: whether interactive
// playback runs (the editor then leaves the program's position alone). The
// application installs itself (UT_Link<SUI_PlaybackLink>); without it
// playback never runs.

#include "UT_Link.h"

class SUI_PlaybackLink
{
public:
    virtual ~SUI_PlaybackLink() { UT_Link<SUI_PlaybackLink>::Withdraw(this); }
    virtual bool IsInteractivePlaybackRunning() const = 0;

    static bool PlaybackRunning()
    {
        const SUI_PlaybackLink* link = UT_Link<SUI_PlaybackLink>::Get();
        return link && link->IsInteractivePlaybackRunning();
    }
};
