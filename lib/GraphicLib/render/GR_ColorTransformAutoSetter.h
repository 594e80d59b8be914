#pragma once
// Installs a colour transform into a drawing context for the length of a
// scope and puts the previous one back at its end. Transforms are not owned.

class CGraphicOps;
class GR_GraphicOpsColorTransform;

class GR_ColorTransformAutoSetter
{
public:
    // Saves nothing: without Set the context's transform is left alone.
    explicit GR_ColorTransformAutoSetter(CGraphicOps& ops) : m_ops(ops) {}
    ~GR_ColorTransformAutoSetter();

    GR_ColorTransformAutoSetter(GR_ColorTransformAutoSetter const&) = delete;
    GR_ColorTransformAutoSetter& operator=(GR_ColorTransformAutoSetter const&) = delete;

    // Saves the context's transform (the first time only) and installs this one.
    void Set(GR_GraphicOpsColorTransform* transform);

private:
    CGraphicOps& m_ops;
    GR_GraphicOpsColorTransform* m_saved = nullptr;
    bool m_hasSaved = false;
};
