#pragma once
// The transform tool of the scene views: moves, turns, scales, skews and
// flips the selection, animated or, in static mode, as static values.

#include "SP_PlainCanvasTool.h"

class SP_CanvasTransformTool : public SP_PlainCanvasTool
{
public:
    explicit SP_CanvasTransformTool(bool staticMode) : m_staticMode(staticMode) {}
    bool IsStaticMode() const { return m_staticMode; }

private:
    bool m_staticMode;
};
