#pragma once
// An element's outline in the top and side views, in its timeline colour,
// and its selection box. The caller gives the outline in the coordinates of
// the view being drawn.

#include "GR_Rect2d.h"
#include "SP_DrawingObj.h"

class AS_BaseLevelElement;
class CAnimationSetObj;

class SP_ElementDrawingObj : public SP_DrawingObj
{
public:
    SP_ElementDrawingObj(AS_BaseLevelElement* element, const GR_Rect2d& rectangle);

    // Nothing outside the element's first to last frame.
    void DrawOnTopView(CAnimationSetObj* project, CGraphicOps& ops, int frame);
    void DrawOnSideView(CAnimationSetObj* project, CGraphicOps& ops, int frame);
    // Grey, or the selection blue.
    void DrawSelectionBox(CGraphicOps& ops, int frame, bool grey);

private:
    bool IsShownAt(int frame) const;
    void DrawOutline(CAnimationSetObj* project, CGraphicOps& ops, int frame);

    AS_BaseLevelElement* m_element; // not owned
    GR_Rect2d m_rectangle;
};
