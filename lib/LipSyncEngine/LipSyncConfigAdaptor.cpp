/*
 * Scans a built-in table, ended by a null name, for an exact match and hands its sized bytes, NULs
 * included, to the stream.
 */
#include "LipSyncConfigAdaptor.h"

#include "LS_BuiltInStreams.h"

#include <cstring>
#include <string>

namespace lipsync {

void LipSyncConfigAdaptor::get_stream(char const* name, std::istringstream& stream)
{
    for (LS_BuiltInStream const* entry = kLipSyncBuiltInStreams; entry->name; ++entry)
        if (std::strcmp(entry->name, name) == 0) {
            stream.str(std::string(reinterpret_cast<char const*>(entry->bytes), entry->size));
            return;
        }
}

} // namespace lipsync
