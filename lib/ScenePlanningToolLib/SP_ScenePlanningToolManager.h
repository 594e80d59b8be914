#pragma once
// The tool manager of the camera, top and side views, twin of the drawing
// tool manager. It takes the input the drawing tools do not.

#include "DT_ToolManager.h"

class SP_ScenePlanningToolManager : public DT_ToolManager
{
    Q_OBJECT
public:
    SP_ScenePlanningToolManager() : DT_ToolManager("ScenePlanningToolManager") {}
};
