#pragma once
// A scene-planning tool that answers every call by doing nothing: the base
// of the tools whose interaction is not there yet.

#include "SP_CanvasTool.h"

class SP_PlainCanvasTool : public SP_CanvasTool
{
public:
    void OnLButtonDown(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&, float) override {}
    void OnLButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnMouseMove(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const*, float const*,
                     unsigned int) override
    {
    }
    void OnLButtonDblClk(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    void OnRButtonUp(SP_ToolContext&, PL_Keyboard::Flags, UT_Point const&) override {}
    bool OnKeyDown(SP_ToolContext&, PL_Keyboard::Key, bool) override { return false; }
    bool InInteractiveMode() override { return false; }
    void ResetTool(SP_ToolContext&) override {}
};
