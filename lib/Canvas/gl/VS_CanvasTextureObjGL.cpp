#include "VS_CanvasTextureObjGL.h"

#include <QOpenGLContext>

#include <GL/gl.h>

VS_CanvasTextureObjGL::~VS_CanvasTextureObjGL()
{
    // Without a current context (the process ending) the texture goes with
    // its context group.
    if (m_name != 0 && QOpenGLContext::currentContext()) {
        GLuint const name = m_name;
        glDeleteTextures(1, &name);
    }
}

void VS_CanvasTextureObjGL::MakeCurrent() const
{
    glBindTexture(GL_TEXTURE_2D, m_name);
}
