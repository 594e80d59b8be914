#pragma once
// Base of the short-lived objects that draw one peg, camera or element into
// a scene view: whether they draw for picking, the picking identity of the
// piece being drawn and the default colour.

#include "VS_RGBA.h"

#include <vector>

class CGraphicOps;
class GR_PickableObj;
class VS_CanvasObjBuilder;

class SP_DrawingObj
{
public:
    SP_DrawingObj() = default;
    virtual ~SP_DrawingObj() = default;

    void SetPicking(bool picking) { m_picking = picking; }
    bool IsPicking() const { return m_picking; }

    // While picking: begins the object on the picking transform (which then
    // owns it), sets the default colour and answers the canvas. Otherwise
    // (or without a picking transform) the object is deleted and the answer
    // is null.
    VS_CanvasObjBuilder* MakeBuilder(CGraphicOps& ops, GR_PickableObj* object);
    // Ends the innermost object begun.
    void EndBuilder(CGraphicOps& ops, VS_CanvasObjBuilder* builder);
    // The picking code while picking, else colour reference 0 through the
    // context's colour transform.
    void SetDefaultColor(VS_CanvasObjBuilder* builder, CGraphicOps& ops);
    void SetColor(VS_CanvasObjBuilder* builder, VS_RGBA colour);

private:
    bool m_picking = false;
    // One picking context per begun object; pieces nest (a ghost's ring).
    std::vector<VS_RGBA> m_pickingContexts;
};
