#pragma once
// Registers the installers of this library's back ends (QPainter for
// renderer type 13, OpenGL otherwise) with VS_Framework, so that
// VS_Framework::CreateForRendererType can make the start-up choice. Called
// once by the application at start-up, and by tests.

class VS_CanvasBackEnds
{
public:
    static void Register();
};
