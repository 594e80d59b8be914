/*
 * Hands VS_Framework the addresses of two install functions; neither back end is installed here.
 */
#include "VS_CanvasBackEnds.h"

#include "VS_FrameworkCG.h"
#include "VS_FrameworkGL.h"

void VS_CanvasBackEnds::Register()
{
    VS_Framework::RegisterInstaller(VS_Framework::CoreGraphics, &VS_FrameworkCG::Install);
    VS_Framework::RegisterInstaller(VS_Framework::OpenGL, &VS_FrameworkGL::Install);
}
