#pragma once
// The media scenes being composed at this moment, innermost last. A media
// scene that links to itself, directly or through other media, would be
// composed without end: a link to a media already being composed is skipped.
// GUI thread only.

#include <vector>

class AS_MediaObj;

class AS_MediaCompositionGuard
{
public:
    // Enters the media unless it is being composed already (Entered tells).
    explicit AS_MediaCompositionGuard(const AS_MediaObj* media);
    ~AS_MediaCompositionGuard();
    AS_MediaCompositionGuard(const AS_MediaCompositionGuard&) = delete;
    AS_MediaCompositionGuard& operator=(const AS_MediaCompositionGuard&) = delete;

    bool Entered() const { return m_entered; }
    static bool IsBeingComposed(const AS_MediaObj* media);

private:
    static std::vector<const AS_MediaObj*>& Active();

    bool m_entered = false;
};
