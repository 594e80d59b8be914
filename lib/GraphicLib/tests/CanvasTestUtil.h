/*
 * Turns drawing into data that a test can compare: the overrides that a back end would send to the
 * graphics device append to public vectors instead. SetArrays or SetArray binds vertices, and a
 * later render call copies what it uses from them. Colour, line width and model matrix are members
 * that the setters change and that are copied into a primitive when it is drawn, so a later state
 * change leaves earlier primitives as they were. A test drives the canvas or its builder first and
 * reads the vectors afterwards.
 */
#pragma once
// A canvas that remembers what reaches its back-end operations: each drawn
// primitive with its kind, colours, line width and vertices, plus the state
// calls in order. Keeps model and projection matrices like a real back end.

#include "VS_Canvas.h"

#include <string>
#include <vector>

namespace canvastest {

class RecordingCanvas : public VS_Canvas
{
public:
    struct Primitive
    {
        std::string kind;
        VS_RGBA colour;
        float lineWidth = 1.0f;
        std::vector<VS_Vector> vertices;
        std::vector<VS_RGBA> colours;
        bool textured = false;
        VS_Matrix model;
    };

    static std::string KindName(unsigned kind)
    {
        // Numbers without a name of their own keep their value in the text, so 33 gives "indexed
        // 33", whichever of the two render calls passed it.
        switch (kind) {
        case 28:
            return "triangles";
        case 29:
            return "fan";
        case 30:
            return "strip";
        case 31:
            return "lines";
        case 32:
            return "polyline";
        case 37:
            return "path";
        case 38:
            return "subpath";
        default:
            return "indexed " + std::to_string(kind);
        }
    }

    VS_CanvasObjBuilder& Builder() { return GetBuilder(); }
    using VS_Canvas::SetSwapRedBlue;

    void SetArrays(VS_Vector const* vertices, VS_RGBA const* colours) override
    {
        // Only the pointers are kept, so the caller's arrays must stay alive and unchanged until
        // the render calls that read them are done.
        m_bound = vertices;
        m_boundColours = colours;
    }
    void SetArray(VS_Vector const* vertices, unsigned long, VS_RGBA colour) override
    {
        m_bound = vertices;
        m_boundColours = nullptr;
        m_colour = colour;
    }
    void SetColor(VS_RGBA colour) override
    {
        m_colour = colour;
        // SetArray also changes the colour but logs nothing, so "colour" entries in calls stand
        // for calls of SetColor alone.
        calls.push_back("colour");
    }
    void ClearArrays() override { m_bound = nullptr; }
    void RenderVertices(unsigned kind, unsigned count, unsigned first, VS_TextureCoord const*,
                        VS_CanvasTextureObj const* texture) override
    {
        Primitive p{KindName(kind), m_colour, m_lineWidth, {}, {}, texture != nullptr, m_model};
        // With first = 2 and count = 3 the elements 2, 3 and 4 are copied. When nothing is bound
        // the loop does not run, yet the primitive is still recorded, with an empty vertex list.
        for (unsigned i = first; i < first + count && m_bound; ++i) {
            p.vertices.push_back(m_bound[i]);
            if (m_boundColours)
                p.colours.push_back(m_boundColours[i]);
        }
        // Under per-vertex colours the single colour is that of the first drawn vertex, not the
        // last one set. The count check keeps an empty draw from reading the array.
        if (m_boundColours && count > 0)
            p.colour = m_boundColours[first];
        primitives.push_back(p);
    }
    void RenderIndexVertices(unsigned kind, unsigned count, std::uint32_t const* indices) override
    {
        // An indexed draw records the current single colour and leaves the per-vertex list empty,
        // even when a colour array is bound.
        Primitive p{KindName(kind), m_colour, m_lineWidth, {}, {}, false, m_model};
        // Indices are resolved here: 2, 0, 1 records the bound vertices 2, 0 and 1 in that order,
        // and a repeated index repeats its vertex.
        for (unsigned i = 0; i < count && m_bound; ++i)
            p.vertices.push_back(m_bound[indices[i]]);
        primitives.push_back(p);
    }
    void SetLineWidthImpl(float width) override { m_lineWidth = width; }
    void SetPointSizeImpl(float size) override { m_pointSize = size; }
    void SetTransparencyImpl(bool on) override
    {
        m_transparency = on;
        calls.push_back(on ? "transparency on" : "transparency off");
    }
    void SetSmoothingImpl(bool on) override { m_smoothing = on; }
    void SetProjectionMatrixImpl(VS_Matrix const& m) override
    {
        // Stored before the invalidation, so that whatever is worked out again afterwards reads
        // the new matrix.
        m_projection = m;
        InvalidateWorld2NormalizedDevice();
    }
    void SetModelMatrixImpl(VS_Matrix const& m) override
    {
        m_model = m;
        models.push_back(m);
        InvalidateWorld2NormalizedDevice();
    }
    void GetProjectionMatrix(VS_Matrix& m) const override { m = m_projection; }
    void GetModelMatrix(VS_Matrix& m) const override { m = m_model; }
    double GetZProjected() override { return z; }
    void SetWindowPos(int, int, unsigned width, unsigned height) override
    {
        m_width = width;
        m_height = height;
    }
    void GetWindowPos(int& x, int& y, unsigned& width, unsigned& height) const override
    {
        x = 0;
        y = 0;
        width = m_width;
        height = m_height;
    }
    void BeginStencil(bool hidden, VS_Shader*, VS_Vector const&, VS_Vector const&) override
    {
        brackets.push_back(hidden ? "begin hidden" : "begin");
        // The base class's layer bookkeeping must still run beside the log: a layer is pushed
        // here, closed by EndStencil and popped by ClearStencil.
        PushStencilLayer(hidden);
    }
    void EndStencil() override
    {
        brackets.push_back("end");
        CloseStencilLayer();
    }
    void ClearStencil() override
    {
        brackets.push_back("clear");
        PopStencilLayer();
    }
    void SetFillColorImpl(VS_RGBA const& c) override { fills.push_back(c); }

    VS_Matrix const& Model() const { return m_model; }

    std::vector<Primitive> primitives;
    std::vector<std::string> brackets;
    std::vector<std::string> calls;
    // Holds the model matrices in the order they were set, while m_model has only the latest.
    std::vector<VS_Matrix> models;
    std::vector<VS_RGBA> fills;
    double z = 0.0;

private:
    VS_Vector const* m_bound = nullptr;
    VS_RGBA const* m_boundColours = nullptr;
    VS_RGBA m_colour;
    float m_lineWidth = 1.0f;
    VS_Matrix m_model;
    VS_Matrix m_projection;
    // Reported by GetWindowPos until SetWindowPos changes them. The position is not stored and
    // reads back as (0, 0).
    unsigned m_width = 200;
    unsigned m_height = 100;
};

} // namespace canvastest
