/*
 * Keeps the matrices of one view and converts points, boxes, vectors, lengths and whole
 * transformations between model, world and device space. A setter stores its matrix or window and
 * marks stale the cached values that depend on it; a getter recomputes its value on demand, asking
 * other getters for the factors it needs, and clears its own bit. Products read left to right in
 * the order a point passes through them. The const getters write the cache, so threads must not
 * share one context without a lock.
 */
#include "CGraphicOps.h"

#include "CM_PaletteList.h"
#include "GR_Matrix2x3.h"
#include "GR_RendererAdaptor.h"
#include "GR_ViewGeometry.h"
#include "VS_Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t kAllStale = 0xFF;
// Every value that depends on the projection or the view matrix.
constexpr std::uint8_t kCameraDependent = CGraphicOps::kWorldToDevice | CGraphicOps::kDeviceToWorld |
                                          CGraphicOps::kModelToDevice | CGraphicOps::kDeviceToModel |
                                          CGraphicOps::kDiscretization;
// Every value that depends on the model matrix.
constexpr std::uint8_t kModelDependent = CGraphicOps::kInvModel | CGraphicOps::kModelToDevice |
                                         CGraphicOps::kDeviceToModel | CGraphicOps::kDiscretization;

// The diagonal unit vector, in single precision as lengths are measured.
constexpr float kHalfRoot2 = 0.70710677f;

VS_Matrix Inverse(VS_Matrix const& m)
{
    VS_Matrix inverse;
    inverse.MatrixInverse(m);
    return inverse;
}

// Keeps the x and y rows and the translation, which sits in elements 12 and 13. Everything that
// involves z or the perspective terms is dropped, so the result is exact only for a matrix that
// acts within the plane.
GR_Matrix2x3 Narrow(VS_Matrix const& m)
{
    GR_Matrix2x3 narrowed;
    narrowed.m00 = m[0];
    narrowed.m01 = m[1];
    narrowed.m10 = m[4];
    narrowed.m11 = m[5];
    narrowed.tx = m[12];
    narrowed.ty = m[13];
    return narrowed;
}

GR_Point2d Transform(VS_Matrix const& m, GR_Point2d const& p)
{
    GR_Point2d out;
    m.TransformVector2D(p.x, p.y, &out.x, &out.y);
    return out;
}

// The two boxes must be different objects, because the output is emptied before the input is read.
// An empty input gives an empty output.
void TransformBox(VS_Matrix const& m, GR_Box2d const& in, GR_Box2d& out)
{
    out = GR_Box2d();
    if (in.IsEmpty())
        return;
    GR_Point2d const& lo = in.GetMin();
    GR_Point2d const& hi = in.GetMax();
    // All four corners are needed: a rotation can make any of them the extreme one, and the
    // viewport's y flip alone already swaps the lowest and highest y.
    GR_Point2d const corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (GR_Point2d const& corner : corners)
        out.AddClosed(Transform(m, corner));
}

GR_Vector2d TransformVector(VS_Matrix const& m, GR_Vector2d const& v)
{
    GR_Vector2d out;
    m.TransformFloatingVector2d(v.x, v.y, &out.x, &out.y);
    return out;
}

// Measures how much a matrix stretches the unit diagonal, ignoring z. A uniform scale of 3 gives 3
// whatever the rotation; scales of 3 in x and 1 in y give the square root of (9 + 1) / 2, about
// 2.24.
double DiagonalLength(VS_Matrix const& m)
{
    VS_Vector const image = m.TransformFloatingVector(VS_Vector(kHalfRoot2, kHalfRoot2, 0.0f));
    return std::hypot(double(image.x), double(image.y));
}

} // namespace

// Every stale bit starts set, so the first call of each getter computes its value.
CGraphicOps::CGraphicOps(GR_RendererAdaptor* renderer)
    : m_colorTransform(DefaultColorTransform()), m_renderer(renderer)
{
}

// Only adds bits. The getter that recomputes a value clears its bit, so several setters in a row
// cost one recomputation.
void CGraphicOps::MarkStale(std::uint8_t bits)
{
    m_stale |= bits;
}

void CGraphicOps::SetWindowCoord(UT_Rect const& rect)
{
    m_window = rect;
    // The inverse model matrix is the one cached value that does not depend on the window.
    MarkStale(kAllStale & ~kInvModel);
}

void CGraphicOps::SetWindowCoord(int left, int top, int right, int bottom)
{
    SetWindowCoord(UT_Rect(UT_Point(left, top), UT_Point(right, bottom)));
}

// The canvas has no separate view matrix here: view and projection reach it as one product, and
// the model matrix stays apart so that it can change alone.
void CGraphicOps::GiveMatricesTo(VS_Canvas* canvas) const
{
    canvas->GetBuilder().SetProjectionMatrix(m_view * m_projection);
    canvas->GetBuilder().SetModelMatrix(m_model);
}

void CGraphicOps::SetProjectionMatrix(VS_Matrix const& m)
{
    m_projection = m;
    // The bits are marked before anything reads the cache again. The viewport pair and the inverse
    // model matrix stay valid, as neither contains the projection.
    MarkStale(kCameraDependent);
    if (m_canvas)
        m_canvas->GetBuilder().SetProjectionMatrix(m_view * m_projection);
}

void CGraphicOps::SetViewMatrix(VS_Matrix const& m)
{
    m_view = m;
    MarkStale(kCameraDependent);
    if (m_canvas)
        m_canvas->GetBuilder().SetProjectionMatrix(m_view * m_projection);
}

void CGraphicOps::SetModelMatrix(VS_Matrix const& m)
{
    m_model = m;
    // World to device and its inverse survive a model change, so drawing many objects under one
    // camera recomputes only the model's share.
    MarkStale(kModelDependent);
    if (m_canvas)
        m_canvas->GetBuilder().SetModelMatrix(m_model);
}

void CGraphicOps::TransformModel(GR_Matrix2x3 const& m)
{
    // The new transform stands on the left so that points meet it first. Going through
    // SetModelMatrix also marks the cache and updates the canvas.
    SetModelMatrix(VS_Matrix::CreateFrom2x3(m) * m_model);
}

// The returned reference is to the cached member itself: after a later setter, the next call
// overwrites what the caller still refers to. The same holds for the other matrix getters.
VS_Matrix const& CGraphicOps::GetViewportMatrix() const
{
    if (IsStale(kViewport)) {
        float const left = static_cast<float>(m_window.left), right = static_cast<float>(m_window.right);
        float const top = static_cast<float>(m_window.top), bottom = static_cast<float>(m_window.bottom);
        m_viewport.IdentityMatrix();
        // Scale comes before translation, and top minus bottom is negative for a y-down window,
        // which flips y. For a window from (0, 0) to (640, 480) the scale is (320, -240) and the
        // shift (320, 240), so (-1, 1) lands on (0, 0) and (1, -1) on (640, 480).
        m_viewport.Scale((right - left) / 2.0f, (top - bottom) / 2.0f, 1.0f);
        m_viewport.Translate(left + (right - left) / 2.0f, top + (bottom - top) / 2.0f, 0.0f);
        m_stale &= ~kViewport;
    }
    return m_viewport;
}

VS_Matrix const& CGraphicOps::GetInvViewportMatrix() const
{
    if (IsStale(kInvViewport)) {
        float const left = static_cast<float>(m_window.left), right = static_cast<float>(m_window.right);
        float const top = static_cast<float>(m_window.top), bottom = static_cast<float>(m_window.bottom);
        m_invViewport.IdentityMatrix();
        // Undoes the viewport steps in reverse order: shift first, then scale. In a 640 by 480
        // window at the origin, (640, 480) becomes (320, 240) and then (1, -1). Width and height
        // must not be zero, as both are divisors.
        m_invViewport.Translate(-(left + (right - left) / 2.0f), -(top + (bottom - top) / 2.0f), 0.0f);
        m_invViewport.Scale(2.0f / (right - left), -2.0f / (bottom - top), 1.0f);
        m_stale &= ~kInvViewport;
    }
    return m_invViewport;
}

VS_Matrix const& CGraphicOps::GetInvModelMatrix() const
{
    if (IsStale(kInvModel)) {
        m_invModel = Inverse(m_model);
        m_stale &= ~kInvModel;
    }
    return m_invModel;
}

VS_Matrix const& CGraphicOps::GetMatrix() const
{
    if (IsStale(kWorldToDevice)) {
        m_worldToDevice = (m_view * m_projection) * GetViewportMatrix();
        m_stale &= ~kWorldToDevice;
    }
    return m_worldToDevice;
}

VS_Matrix const& CGraphicOps::GetInvMatrix() const
{
    if (IsStale(kDeviceToWorld)) {
        // The inverse of a product is the product of the inverses in reverse order: out of the
        // viewport, then the projection, then the view.
        m_deviceToWorld = GetInvViewportMatrix() * (Inverse(m_projection) * Inverse(m_view));
        m_stale &= ~kDeviceToWorld;
    }
    return m_deviceToWorld;
}

VS_Matrix const& CGraphicOps::GetModelToDeviceMatrix() const
{
    if (IsStale(kModelToDevice)) {
        m_modelToDevice = m_model * GetMatrix();
        // The origin shares the stale bit of this matrix, so both must be refreshed together.
        m_modelOriginOnDevice = m_modelToDevice.TransformVector(VS_Vector());
        m_stale &= ~kModelToDevice;
    }
    return m_modelToDevice;
}

VS_Vector const& CGraphicOps::GetModelOriginOnDevice() const
{
    // Called for its side effect: it brings the stored origin up to date before the reference is
    // returned.
    GetModelToDeviceMatrix();
    return m_modelOriginOnDevice;
}

VS_Matrix const& CGraphicOps::GetDeviceToModelMatrix() const
{
    if (IsStale(kDeviceToModel)) {
        m_deviceToModel = GetInvMatrix() * GetInvModelMatrix();
        m_stale &= ~kDeviceToModel;
    }
    return m_deviceToModel;
}

int CGraphicOps::CurrentViewType() const
{
    return m_currentView ? m_currentView->GetViewType() : 0;
}

void CGraphicOps::WorldToDevice(VS_Vector const& in, VS_Vector& out) const
{
    out = GetMatrix().TransformVector(in);
}

void CGraphicOps::WorldToDevice(GR_Point2d const& in, GR_Point2d& out) const
{
    out = Transform(GetMatrix(), in);
}

void CGraphicOps::WorldToDevice(GR_Box2d const& in, GR_Box2d& out) const
{
    TransformBox(GetMatrix(), in, out);
}

void CGraphicOps::DeviceToWorld(VS_Vector const& in, VS_Vector& out) const
{
    out = GetInvMatrix().TransformVector(in);
}

void CGraphicOps::DeviceToWorld(UT_Point const& in, GR_Point2d& out) const
{
    out = Transform(GetInvMatrix(), GR_Point2d(in.x, in.y));
}

void CGraphicOps::DeviceToWorld(GR_Vector2d const& in, GR_Vector2d& out) const
{
    out = TransformVector(GetInvMatrix(), in);
}

void CGraphicOps::ModelToDevice(GR_Point2d const& in, UT_Point& out) const
{
    GR_Point2d device;
    ModelToDevice(in, device);
    // Rounds once, at the very end, so the integer result differs from the exact one by the
    // rounding alone.
    GR_Vector2d(device.x, device.y).RoundToUTPoint(out);
}

void CGraphicOps::ModelToDevice(GR_Point2d const& in, GR_Point2d& out) const
{
    out = Transform(GetModelToDeviceMatrix(), in);
}

void CGraphicOps::ModelToDevice(GR_Box2d const& in, GR_Box2d& out) const
{
    TransformBox(GetModelToDeviceMatrix(), in, out);
}

void CGraphicOps::ModelToDevice(GR_Vector2d const& in, GR_Vector2d& out) const
{
    VS_Vector const image = GetModelToDeviceMatrix().TransformFloatingVector(
        VS_Vector(static_cast<float>(in.x), static_cast<float>(in.y), 0.0f));
    out = GR_Vector2d(image.x, image.y);
}

void CGraphicOps::DeviceToModel(UT_Point const& in, GR_Point2d& out) const
{
    DeviceToModel(GR_Point2d(in.x, in.y), out);
}

void CGraphicOps::DeviceToModel(GR_Point2d const& in, GR_Point2d& out) const
{
    // Device z has to be supplied because under perspective the model x and y found for a pixel
    // depend on it. The depth is that of the model origin, so it changes with the model matrix.
    float const depth = GetModelOriginOnDevice().z;
    VS_Vector const model = GetDeviceToModelMatrix().TransformVector(
        VS_Vector(static_cast<float>(in.x), static_cast<float>(in.y), depth));
    out = GR_Point2d(model.x, model.y);
}

void CGraphicOps::DeviceToModel(GR_Vector2d const& in, GR_Vector2d& out) const
{
    out = TransformVector(GetDeviceToModelMatrix(), in);
}

double CGraphicOps::DeviceToWorld(double d) const
{
    return d * DiagonalLength(GetInvMatrix());
}

double CGraphicOps::ModelToDevice(double d) const
{
    return d * DiagonalLength(GetModelToDeviceMatrix());
}

double CGraphicOps::DeviceToModel(double d) const
{
    // Measures the diagonal through the vector conversion, so lengths and vectors agree on the
    // scale.
    GR_Vector2d image;
    DeviceToModel(GR_Vector2d(kHalfRoot2, kHalfRoot2), image);
    return d * image.GetLength();
}

void CGraphicOps::DeviceToModel(GR_Matrix2x3 const& deviceTransform, GR_Matrix2x3& modelTransform) const
{
    // Read from the left: a model point goes to the device, is transformed there and comes back.
    // With 2 pixels to a model unit, a device shift of 10 pixels turns x into 2x, 2x + 10 and then
    // x + 5, a model shift of 5.
    modelTransform = Narrow(GetModelToDeviceMatrix() * VS_Matrix::CreateFrom2x3(deviceTransform) *
                            GetDeviceToModelMatrix());
}

void CGraphicOps::WorldToModel(VS_Matrix const& worldTransform, VS_Matrix& modelTransform) const
{
    // The same sandwich as for device transformations, with the model matrix and its inverse
    // around the world transformation. It stays a full matrix, so z is kept.
    modelTransform = m_model * worldTransform * GetInvModelMatrix();
}

void CGraphicOps::DeviceToUnzoomedNormalizedDevice(GR_Point2d const& in, GR_Point2d& out) const
{
    GR_Point2d const normalized = Transform(GetInvViewportMatrix(), in);
    // The grabber matrix is asked of the view and inverted at each call; no stale bit covers it,
    // so a view may change it freely.
    out = Transform(Inverse(m_currentView->GetGrabberMatrix()), normalized);
}

double CGraphicOps::GetDiscretizationScale() const
{
    if (IsStale(kDiscretization)) {
        double const half = std::sqrt(0.5);
        VS_Matrix const& m = GetModelToDeviceMatrix();
        double x = 0.0, y = 0.0;
        m.TransformFloatingVector2d(half, half, &x, &y);
        // The cap stops curves from being split ever finer at high zoom. A model unit of 2 pixels
        // gives 2.5; from 3.2 pixels on the result stays 4.
        m_discretizationScale = std::min(1.25 * std::hypot(x, y), 4.0);
        m_stale &= ~kDiscretization;
    }
    return m_discretizationScale;
}

// A renderer holds a single canvas, so contexts that share one renderer all redirect it: the
// canvas set last wins. Passing null detaches the renderer too.
VS_Canvas* CGraphicOps::SetVisualCanvas(VS_Canvas* canvas)
{
    VS_Canvas* const previous = m_canvas;
    m_canvas = canvas;
    if (m_renderer)
        m_renderer->Attach(canvas);
    if (canvas) {
        GetModelToDeviceMatrix();
        // The canvas has missed matrix changes made while it was not attached, so it gets the
        // current ones now; later changes reach it through the setters.
        GiveMatricesTo(canvas);
    }
    return previous;
}

VS_CanvasObjBuilder* CGraphicOps::GetVisualBuilder() const
{
    return m_canvas ? &m_canvas->GetBuilder() : nullptr;
}

// Only the list is returned. A caller that wants to restore both must read the scene id before
// this call.
CM_PaletteList const* CGraphicOps::AttachPalettes(CM_PaletteList const* palettes, AS_DopeSheetId const& scene)
{
    CM_PaletteList const* const previous = m_palettes;
    m_palettes = palettes;
    m_scene = scene;
    return previous;
}

CM_StylizedColor CGraphicOps::GetColor(CM_ColorId_t const& id) const
{
    // No colour and no style: a default style id would be a new unique id,
    // which costs a clock reading per colour asked.
    if (!m_palettes)
        return CM_StylizedColor(nullptr, CM_StyleId(-1));
    return m_palettes->GetColor(m_scene, id);
}

void CGraphicOps::SetRenderMode(bool drawingMode)
{
    m_drawingMode = drawingMode;
}
