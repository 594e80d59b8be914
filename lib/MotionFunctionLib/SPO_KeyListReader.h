#pragma once
// Reads the key list of a function body: a 32-bit count, then each key's body.
// The count is bounded by the bytes left before anything is allocated, and the
// keys must rise strictly in frame, since every lookup is a binary search over
// the frames; damage throws DB_Exception and leaves nothing allocated.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CPersistentStore.h"

// Frames beyond this lie far outside any scene; refusing them keeps every
// frame within what the integer frame arithmetic can hold.
inline constexpr double kSPO_MaxLoadedFrame = 16777216.0;

template <class Point, class MakePoint>
std::vector<std::unique_ptr<Point>> SPO_ReadKeyList(CPersistentStore& store, unsigned long long minKeyBytes,
                                                    MakePoint makePoint)
{
    int count = 0;
    store >> count;
    const unsigned long long left = store.GetBytesLeft();
    if (count < 0 ||
        (left != DB_Stream::kUnknownSize && static_cast<unsigned long long>(count) > left / minKeyBytes))
        store.ThrowUnexpectedData();
    std::vector<std::unique_ptr<Point>> keys;
    // Grows with what is read when the stream cannot tell its size.
    keys.reserve(static_cast<std::size_t>(std::min(count, 4096)));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Point> key(makePoint());
        key->Load(store);
        const double frame = key->GetFrame();
        if (!(std::fabs(frame) <= kSPO_MaxLoadedFrame) ||
            (!keys.empty() && !(keys.back()->GetFrame() < frame)))
            store.ThrowUnexpectedData();
        keys.push_back(std::move(key));
    }
    return keys;
}
