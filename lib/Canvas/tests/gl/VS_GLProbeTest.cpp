// The driver probe on a window-system framebuffer (no framebuffer object):
// it asks for colour indexes, which an RGBA framebuffer refuses, and its
// zeroed answer then chooses the colour mask.

#include "VS_CanvasGL.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace {

class SurfaceCanvas : public VS_CanvasGL
{
public:
    SurfaceCanvas()
    {
        surface.create();
        context.setShareContext(QOpenGLContext::globalShareContext());
        made = context.create();
    }
    bool Current() override
    {
        m_pCurrentCanvas = this;
        return made && context.makeCurrent(&surface);
    }

    QOffscreenSurface surface;
    QOpenGLContext context;
    bool made = false;
};

} // namespace

TEST(GLProbe, a_refused_colour_index_read_chooses_the_colour_mask)
{
    SurfaceCanvas canvas;
    ASSERT_TRUE(canvas.made);
    canvas.SetWindowPos(0, 0, 16, 16);
    VS_CanvasGL::s_openGLBugsChecked = false;
    VS_CanvasGL::s_alternateDisableBackBuffer = false;
    ASSERT_TRUE(canvas.Current());
    GLint framebuffer = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != 0)
        GTEST_SKIP() << "this platform draws off screen into a framebuffer object";
    ASSERT_TRUE(canvas.BeginDraw(true, true, false));
    canvas.EndDraw(false);
    EXPECT_TRUE(VS_CanvasGL::s_openGLBugsChecked);
    EXPECT_TRUE(VS_CanvasGL::s_alternateDisableBackBuffer);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the refused read leaves no error behind";
    canvas.context.doneCurrent();
}
