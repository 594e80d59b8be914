#pragma once
// The kinds of view geometry; CGraphicOps answers 0 when no view is set.

struct VL_ViewType
{
    enum ViewType : int { CameraView = 1, SideView = 2, TopView = 3, DrawingView = 4 };
};
