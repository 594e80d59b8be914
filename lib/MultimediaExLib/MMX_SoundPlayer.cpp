#include "MMX_SoundPlayer.h"

#include <algorithm>

MMX_SoundPlayer::MMX_SoundPlayer()
{
    Players().push_back(this);
}

MMX_SoundPlayer::~MMX_SoundPlayer()
{
    std::erase(Players(), this);
}

void MMX_SoundPlayer::PlayerStopAll()
{
    // A player may end others while it stops.
    const std::vector<MMX_SoundPlayer*> players = Players();
    for (MMX_SoundPlayer* player : players)
        if (std::find(Players().begin(), Players().end(), player) != Players().end())
            player->Stop();
}

std::vector<MMX_SoundPlayer*>& MMX_SoundPlayer::Players()
{
    static std::vector<MMX_SoundPlayer*> players;
    return players;
}
