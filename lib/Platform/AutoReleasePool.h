#pragma once
// Brackets calls that want a release pool for the objects they create. This
// platform has no such pools: the scope costs nothing.

class AutoReleasePool
{
public:
    AutoReleasePool() = default;
    ~AutoReleasePool() = default;
    AutoReleasePool(AutoReleasePool const&) = delete;
    AutoReleasePool& operator=(AutoReleasePool const&) = delete;
};
