#pragma once
// The strokes of a layer joined to a stroke, joint after joint, with an equal
// line style: a line drawn in one gesture and later split by crossings is
// found whole again, but not across a cut made with the cutter.

#include <set>

class GR_VectorStroke;

class GR_ConnectedLineStyles
{
public:
    GR_ConnectedLineStyles() = delete;

    // Adds the stroke and every stroke reached from it; strokes already in
    // out are not walked again.
    static void Find(GR_VectorStroke* stroke, std::set<GR_VectorStroke*>& out);
};
