#pragma once
// A handle: of a camera (its field-of-view handle is 0 with 0.0) or of a
// tool's widgets.

#include "SP_PickableObject.h"

class SP_PickableHandle : public SP_PickableObject
{
public:
    SP_PickableHandle(int handle, double parameter) : m_handle(handle), m_parameter(parameter) {}
    int GetHandle() const { return m_handle; }
    double GetParameter() const { return m_parameter; }

    void PerformSelection(SP_CanvasTool* tool) override
    {
        if (tool)
            tool->SetSelectedHandle(m_handle);
    }
    SP_CanvasTool::Cursor GetHoverCursor(SP_CanvasTool* tool) override
    {
        return tool ? tool->GetHandleHoverCursor(m_handle) : SP_CanvasTool::kArrowCursor;
    }

private:
    int m_handle;
    double m_parameter;
};
