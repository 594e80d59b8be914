// The built-in streams, generated from models/ by the library's CMakeLists.
#pragma once

#include <cstddef>

namespace lipsync {

struct LS_BuiltInStream
{
    char const* name;
    unsigned char const* bytes;
    std::size_t size; // with the terminating NUL
};

// Ends with an entry whose name is null.
extern LS_BuiltInStream const kLipSyncBuiltInStreams[];

} // namespace lipsync
