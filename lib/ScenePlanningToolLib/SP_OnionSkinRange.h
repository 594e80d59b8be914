#pragma once
// How many frames around the current one the camera view's onion skin
// shows, as the application's switches say; the onion-skin control of the
// application shell answers.

class SP_OnionSkinRange
{
public:
    virtual ~SP_OnionSkinRange() = default;
    // Off also while interactive playback runs.
    virtual bool IsOnionSkinShown() const = 0;
    // 0 to 3 each.
    virtual int GetOnionSkinPreviousFrames() const = 0;
    virtual int GetOnionSkinNextFrames() const = 0;
};
