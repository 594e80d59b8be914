#pragma once
// A pick target for a tool's handle while the drawing context draws for
// picking: what is drawn in its scope picks the handle (with the parameter
// the tool reads back, such as the handle's screen angle). Outside a picking
// pass, or when the handle is not pickable, it does nothing.

#include "CGraphicOps.h"
#include "GR_PickingColorTransform.h"
#include "SP_PickableHandle.h"

class SP_HandlePick
{
public:
    SP_HandlePick(CGraphicOps& ops, int id, bool pickable = true, double parameter = 0.0)
        : m_picking(pickable ? ops.GetPickingTransform() : nullptr)
    {
        if (m_picking)
            m_context = m_picking->BeginPickableObj(new SP_PickableHandle(id, parameter));
    }
    ~SP_HandlePick()
    {
        if (m_picking)
            m_picking->EndPickableObj(m_context);
    }
    SP_HandlePick(SP_HandlePick const&) = delete;
    SP_HandlePick& operator=(SP_HandlePick const&) = delete;
    bool Picking() const { return m_picking != nullptr; }

private:
    GR_PickingColorTransform* m_picking;
    GR_PickingColorTransform::Context m_context{};
};
