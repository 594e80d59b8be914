#pragma once
// A drawing object with its own shader, owned.

#include "SR_DrawingObject.h"
#include "SR_Shader.h"

#include <memory>

class SR_ShadedObject : public SR_DrawingObject
{
public:
    explicit SR_ShadedObject(SR_Shader* shader) : m_shader(shader) {}

    SR_Shader* GetShader() const { return m_shader.get(); }

private:
    std::unique_ptr<SR_Shader> m_shader;
};
