#pragma once
// Imports a movie file into a scene: a new bitmap element with one drawing
// for each picture of the movie, its cells timed at the project's frame
// rate (a frame with no new picture shows the previous one again), and a
// new sound element with the movie's sound when it has one. Each decoded
// picture becomes its cell's bitmap at once, so no more than one picture is
// held however long the movie. A cancel through the progress takes away what
// was made.

#include "PL_FileSpec.h"
#include "UT_Command.h"
#include "UT_String.h"

class CAnimationSetObj;
class CDopeSheetObj;
class UT_Progress;

class MMX_MovieClipImportCommand : public UT_Command
{
public:
    // alpha: above 0 and below 100, every pixel's alpha becomes that
    // percentage; otherwise the movie's own transparency is kept (opaque
    // without one).
    MMX_MovieClipImportCommand(PL_FileSpec const& file, UT_String const& name, int frameRate, float alpha,
                               CDopeSheetObj& scene, CAnimationSetObj* project, UT_Progress* progress);

    // The removal of the new elements (owned by the caller), or null when
    // nothing was made or the import was cancelled. A movie that cannot be
    // opened or decoded throws QT_Exception, leaving the scene as it was.
    UT_Command* Execute() override;
    unsigned int GetSize() override { return 0; }

private:
    PL_FileSpec m_file;
    UT_String m_name;
    int m_frameRate;
    float m_alpha;
    CDopeSheetObj& m_scene;
    CAnimationSetObj* m_project;
    UT_Progress* m_progress;
};
