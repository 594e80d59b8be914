// Serves the engine's built-in streams by name: the model list, the bigram,
// the network grammar and one model definition per mouth letter.
#pragma once

#include <sstream>

namespace lipsync {

class LipSyncConfigAdaptor
{
public:
    virtual ~LipSyncConfigAdaptor() = default;
    // Sets the stream's buffer to the named stream's bytes, its terminating
    // NUL included; leaves it untouched (empty) for any other name.
    virtual void get_stream(char const* name, std::istringstream& stream);
};

} // namespace lipsync
