/*
 * Supplies the parts of a canvas that can be built from its own drawing and stencil calls:
 * two-coloured points, clipping masks, shader-filled colour references, flatten brackets and the
 * reuse of recordings between draws. Clipping and colour references follow one pattern: save the
 * graphic state, open a stencil layer, draw, close it, then clear it and restore the state. The
 * list of stencil layers, each shown, hidden or closed, yields the bit masks, with layer i owning
 * bit i.
 */
#include "VS_Canvas.h"

#include "CGraphicOps.h"
#include "VS_CanvasObj.h"
#include "VS_CanvasObjManager.h"
#include "VS_CanvasObjRecords.h"
#include "VS_Shader.h"

VS_Canvas::VS_Canvas() = default;
VS_Canvas::~VS_Canvas() = default;

namespace {

// Colour references that fill their shapes with the referenced shader.
constexpr unsigned kShaderFill = 16;

} // namespace

bool VS_Canvas::Create(PL_Window const&)
{
    return true;
}

void VS_Canvas::BeginFlatten(CGraphicOps& ops, bool)
{
    ops.m_flattening = true;
    BeginStencil(false, nullptr, VS_Vector(), VS_Vector());
}

void VS_Canvas::EndFlatten(CGraphicOps& ops, bool, VS_RGBA const&)
{
    ops.m_flattening = false;
    EndStencil();
    ClearStencil();
}

// Takes ownership of the new recording and matches it with the one made at the same position in
// the previous draw. If the second recording of a draw looks like the second of the last one, the
// new object is deleted and the old one returned; otherwise it replaces the old one under the same
// id. The caller gets a borrowed pointer that a later draw may invalidate. A null recording uses
// no slot and leaves the key untouched.
VS_Shader* VS_Canvas::KeepDrawnRecording(VS_CanvasObj* made, LayerPictureKey& key)
{
    if (m_drawnFrame != m_drawCount) {
        m_drawnFrame = m_drawCount;
        m_drawnNext = 0;
    }
    if (!made)
        return nullptr;
    if (m_drawnNext == m_drawn.size())
        m_drawn.emplace_back(VS_CanvasObjManager::Instance().GetUniqueId(), SmPtr<VS_Shader>());
    auto& [id, kept] = m_drawn[m_drawnNext++];
    auto const* before = dynamic_cast<VS_CanvasObj const*>(kept.get());
    if (before && before->DrawsAlike(*made))
        delete made;
    else
        kept = SmPtr<VS_Shader>(made);
    key = LayerPictureKey::Of(id, *kept, 0);
    return kept.get();
}

VS_Canvas::LayerPictureKey VS_Canvas::MarkKey()
{
    // Zero means that no id has been taken yet; after the first call each key carries the same id.
    if (m_markId == 0)
        m_markId = VS_CanvasObjManager::Instance().GetUniqueId();
    LayerPictureKey key;
    key.layer = m_markId;
    return key;
}

void VS_Canvas::ReplayDrawn(CGraphicOps& ops, VS_Shader& recording)
{
    recording.Draw(ops, nullptr, false, VS_Vector(), VS_Vector(), 0);
}

void VS_Canvas::CanvasObjRef(VS_CanvasObjId const& id, VS_Vector const& min, VS_Vector const& max)
{
    AppendRecord(VS_Record::ObjRef{VS_Record::CanvasObjRef, id, min, max});
}

// Draws each point as a square in the first colour with a smaller square in the second colour
// inside it. The colour array must hold two entries per point. Corners are computed in normalised
// device space under identity matrices, so the size in pixels does not change with zoom.
void VS_Canvas::Points2Colors(unsigned count, VS_Vector const* vertices, VS_RGBA const* colours)
{
    if (count == 0 || !vertices || !colours)
        return;
    VS_Matrix model;
    VS_Matrix projection;
    GetModelMatrix(model);
    GetProjectionMatrix(projection);
    VS_Matrix const toDevice = model * projection;
    VS_Matrix const identity;
    SetModelMatrixImpl(identity);
    SetProjectionMatrixImpl(identity);
    InvalidateWorld2NormalizedDevice();

    auto const [width, height] = GetDimension();
    float const w = width ? static_cast<float>(width) : 1.0f;
    float const h = height ? static_cast<float>(height) : 1.0f;
    // The device range is 2 units wide, so half of s pixels is s / width. Size 6 on 600 pixels
    // gives 0.01 outside, 3 pixels to each side, and 4 / 600 inside, 2 pixels, leaving a border of
    // 1. Up to size 2 the inner square shrinks to nothing.
    float const outerX = m_pointSize / w;
    float const outerY = m_pointSize / h;
    float const innerX = m_pointSize > 2.0f ? (m_pointSize - 2.0f) / w : 0.0f;
    float const innerY = m_pointSize > 2.0f ? (m_pointSize - 2.0f) / h : 0.0f;

    for (unsigned i = 0; i < count; ++i) {
        VS_Vector const& p = vertices[i];
        if (toDevice.TransformVectorWouldFail(p))
            continue;
        VS_Vector const q = toDevice.TransformVector(p);
        // Written as a negated test so that a z that is not a number is skipped as well.
        if (!(q.z > -1.0f && q.z < 1.0f))
            continue;
        VS_Vector const squares[8] = {{q.x - outerX, q.y - outerY, q.z}, {q.x + outerX, q.y - outerY, q.z},
                                      {q.x + outerX, q.y + outerY, q.z}, {q.x - outerX, q.y + outerY, q.z},
                                      {q.x - innerX, q.y - innerY, q.z}, {q.x + innerX, q.y - innerY, q.z},
                                      {q.x + innerX, q.y + innerY, q.z}, {q.x - innerX, q.y + innerY, q.z}};
        VS_RGBA const first = colours[2 * i];
        VS_RGBA const second = colours[2 * i + 1];
        VS_RGBA const squareColours[8] = {first, first, first, first, second, second, second, second};
        SetArrays(squares, squareColours);
        RenderVertices(TriangleFan, 4, 0, nullptr, nullptr);
        RenderVertices(TriangleFan, 4, 4, nullptr, nullptr);
        ClearArrays();
    }
    SetModelMatrixImpl(model);
    SetProjectionMatrixImpl(projection);
    InvalidateWorld2NormalizedDevice();
}

void VS_Canvas::BeginClippingMaskImpl(bool hidden)
{
    SaveGraphicState();
    BeginStencil(hidden, nullptr, VS_Vector(), VS_Vector());
}

void VS_Canvas::EndClippingMaskImpl()
{
    EndStencil();
}

// Every mask begun must end here, or the graphic state saved at its start is never restored.
void VS_Canvas::ClearClippingMaskImpl()
{
    ClearStencil();
    RestoreGraphicState();
}

void VS_Canvas::BeginColorRefImpl(VS_ColorTransform*, unsigned flags, VS_CanvasObjId const& id,
                                  VS_RGBA const* colour, VS_Vector const& min, VS_Vector const& max,
                                  VS_Matrix const& matrix)
{
    // Only a non-zero id with bit 16 set in the flags takes the shader path: flags of 17 do, flags
    // of 8 do not. Otherwise just the colour is remembered, a null one leaving the earlier colour
    // in place, and the zero id tells EndColorRefImpl to do nothing.
    if (id == 0 || (flags & kShaderFill) == 0) {
        if (colour)
            m_referenceColour = *colour;
        m_referenceId = 0;
        return;
    }
    // There is one set of these fields, so a shader reference must be ended before the next one
    // begins.
    m_referenceId = id;
    m_referenceMin = min;
    m_referenceMax = max;
    m_referenceMatrix = matrix;
    m_referenceColour = VS_RGBA(0, 0, 0, 255);
    SaveGraphicState();
    PushMatrix();
    AddModelMatrix(matrix);
    SmPtr<VS_Shader> const shader = VS_CanvasObjManager::Instance().GetCanvasObj(id, 0.0f, 2.0f);
    if (shader)
        BeginStencil(true, shader.get(), min, max);
    else
        BeginStencil(true, nullptr, VS_Vector(), VS_Vector());
    PopMatrix();
}

void VS_Canvas::EndColorRefImpl(VS_ColorTransform* transform, unsigned flags, CGraphicOps& ops)
{
    if (m_referenceId == 0)
        return;
    // The layer must be closed before the shader is drawn, so that the shapes gathered in it limit
    // the fill, and cleared only afterwards.
    EndClippingMaskImpl();
    SmPtr<VS_Shader> const shader = VS_CanvasObjManager::Instance().GetCanvasObj(m_referenceId, 0.0f, 2.0f);
    if (shader) {
        PushMatrix();
        AddModelMatrix(m_referenceMatrix);
        shader->Draw(ops, transform, true, m_referenceMin, m_referenceMax, static_cast<unsigned char>(flags));
        PopMatrix();
    }
    m_referenceId = 0;
    ClearClippingMaskImpl();
}

std::pair<unsigned, unsigned> VS_Canvas::GetDimension() const
{
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    GetWindowPos(x, y, width, height);
    return {width, height};
}

void VS_Canvas::CloseStencilLayer()
{
    if (!m_stencilLayers.empty())
        m_stencilLayers.back() = Closed;
}

void VS_Canvas::PopStencilLayer()
{
    if (!m_stencilLayers.empty())
        m_stencilLayers.pop_back();
}

// Sets the bits of the closed layers: Closed, Closed, Shown gives 3.
unsigned VS_Canvas::GetStencilFunctionValue() const
{
    unsigned value = 0;
    for (std::size_t i = 0; i < m_stencilLayers.size(); ++i)
        if (m_stencilLayers[i] == Closed)
            value |= 1u << i;
    return value;
}

unsigned VS_Canvas::GetStencilWriteMask() const
{
    // From the newest hidden layer on, or from the first layer when none is
    // hidden: that layer and the shown layers after it.
    std::size_t from = 0;
    unsigned mask = 0;
    // For Shown, Hidden, Shown the search from the end stops at layer 1 with mask 2; the shown
    // layer 2 then adds 4, giving 6, and layer 0 is left alone.
    for (std::size_t i = m_stencilLayers.size(); i-- > 0;)
        if (m_stencilLayers[i] == Hidden) {
            from = i + 1;
            mask = 1u << i;
            break;
        }
    for (std::size_t i = from; i < m_stencilLayers.size(); ++i)
        if (m_stencilLayers[i] == Shown)
            mask |= 1u << i;
    return mask;
}

// Compares the closed layers and those being written: Closed, Shown has value 1 and write mask 2,
// so the result is 3.
unsigned VS_Canvas::GetStencilFunctionMask() const
{
    return GetStencilFunctionValue() | GetStencilWriteMask();
}
