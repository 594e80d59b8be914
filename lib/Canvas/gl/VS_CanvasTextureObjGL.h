#pragma once
// One OpenGL texture name owned by recorded objects; deleted with the last
// of them while a context of the shared group is current.

#include "VS_CanvasTextureObj.h"

class VS_CanvasTextureObjGL : public VS_CanvasTextureObj
{
public:
    explicit VS_CanvasTextureObjGL(unsigned name) : m_name(name) {}
    ~VS_CanvasTextureObjGL() override;

    // Binds the texture to GL_TEXTURE_2D.
    void MakeCurrent() const;
    unsigned GetName() const { return m_name; }

private:
    unsigned m_name;
};
