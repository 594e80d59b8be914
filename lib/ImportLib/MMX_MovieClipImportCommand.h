#pragma once
// Imports the frames of a movie file as a new element of a scene, one drawing
// a frame at the project's frame rate. This build reads no movie format:
// executing says so, changes nothing and gives no reverse command.

#include "PL_FileSpec.h"
#include "UT_Command.h"
#include "UT_String.h"

class CAnimationSetObj;
class CDopeSheetObj;
class UT_Progress;

class MMX_MovieClipImportCommand : public UT_Command
{
public:
    // alpha: 0 keeps the movie's own, else a percentage from 0 to 100.
    MMX_MovieClipImportCommand(PL_FileSpec const& file, UT_String const& name, int frameRate, float alpha,
                               CDopeSheetObj& scene, CAnimationSetObj* project, UT_Progress* progress);

    UT_Command* Execute() override;

private:
    PL_FileSpec m_file;
    UT_String m_name;
    int m_frameRate;
    float m_alpha;
    CDopeSheetObj& m_scene;
    CAnimationSetObj* m_project;
    UT_Progress* m_progress;
};
