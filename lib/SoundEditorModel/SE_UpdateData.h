#pragma once
// What changed in the sound editor's model: a set of change bits, and the
// interface of those told about it.

#include <cstdint>

struct SE_UpdateData
{
    enum : std::uint32_t {
        kSelection = 1, // the selected clip
        kTimes = 2,     // a clip's in or out point
        kAdded = 4,     // a clip added (with kSelection: removed)
        kFrames = 8,    // clip positions in frames
        kLooping = 16,  // a loop count, perhaps the stop frame
        kEnvelope = 32, // a volume envelope
        kZoom = 64,
        kRange = 128, // the playback range
    };

    std::uint32_t bits = 0;
};

class SE_DataObserverInterface
{
public:
    virtual ~SE_DataObserverInterface() = default;
    virtual void OnUpdateSoundData(const SE_UpdateData& data) = 0;
};
