#pragma once
// A player of sounds. Every player there is can be stopped at once, as the
// sound edits do before they move what may be playing.

#include <vector>

class MMX_SoundPlayer
{
public:
    MMX_SoundPlayer();
    virtual ~MMX_SoundPlayer();
    MMX_SoundPlayer(const MMX_SoundPlayer&) = delete;
    MMX_SoundPlayer& operator=(const MMX_SoundPlayer&) = delete;

    virtual void Stop() = 0;

    // Stops every player (none: nothing happens).
    static void PlayerStopAll();

private:
    static std::vector<MMX_SoundPlayer*>& Players();
};
