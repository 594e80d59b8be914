#pragma once
// Changes the project's frame rate and camera size; the reverse gives back
// the values it had. The change is announced as new project settings.

#include "UT_Command.h"

class CAnimationSetObj;

class DC_ChangeASPropertiesCommand : public UT_Command
{
public:
    DC_ChangeASPropertiesCommand(CAnimationSetObj* project, int frameRate, int cameraWidth, int cameraHeight);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 20; }

private:
    CAnimationSetObj* m_project;
    int m_frameRate;
    int m_cameraWidth;
    int m_cameraHeight;
};
