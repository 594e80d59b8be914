#include "MMX_MovieClipImportCommand.h"

#include "UT_LoadString.h"
#include "UT_MessageBox.h"

MMX_MovieClipImportCommand::MMX_MovieClipImportCommand(PL_FileSpec const& file, UT_String const& name,
                                                       int frameRate, float alpha, CDopeSheetObj& scene,
                                                       CAnimationSetObj* project, UT_Progress* progress)
    : m_file(file), m_name(name), m_frameRate(frameRate), m_alpha(alpha), m_scene(scene), m_project(project),
      m_progress(progress)
{
}

UT_Command* MMX_MovieClipImportCommand::Execute()
{
    UT_InfoMessage(UT_LoadString(UT_String("IDS_IM_MOVIE_IMPORT_NOT_AVAILABLE"), "IM_Strings"));
    return nullptr;
}
