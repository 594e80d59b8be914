/*
 * Turns an element's scene matrix into the 2D affine matrix of an SWF placement. In a product the
 * leftmost matrix applies first: movie units go back to scene units, through the element and the
 * camera or drawing view to clip space, then out to movie units. Both BuildMatrix paths end in
 * Convert, which gives no matrix when w is too small.
 */
#include "FL_ExportMatrix.h"

#include "VL_CameraView.h"
#include "VL_DrawingView.h"

namespace {

constexpr float kMatrixFieldSize = 5000.0f;

VS_Matrix Scaling(float x, float y)
{
    VS_Matrix m;
    m.ScaleMatrix(x, y, 1.0f);
    return m;
}

VS_Matrix Translation(float x, float y)
{
    VS_Matrix m;
    m.TranslateMatrix(x, y, 0.0f);
    return m;
}

} // namespace

// At aspect 4/3, scene (2500, 1875) gives x 0.5 + 0.5 = 1 and y -0.375 + 0.375 = 0, the top right
// corner. The aspect is a divisor and must not be zero.
VS_Matrix Get12FieldsToFlashTransformation(double aspect)
{
    float const a = static_cast<float>(aspect);
    return Scaling(1.0f / kMatrixFieldSize, -1.0f / kMatrixFieldSize) * Translation(0.5f, 0.5f / a);
}

// An aspect that is not positive becomes 1, because the members below divide by it.
FL_ExportMatrix::FL_ExportMatrix(AS_CameraLevelObj* camera, AS_CompositionOrder* order, double aspect)
    : m_camera(camera), m_order(order), m_aspect(aspect > 0.0 ? aspect : 1.0)
{
}

VS_Matrix FL_ExportMatrix::NormalizedToScene() const
{
    float const a = static_cast<float>(m_aspect);
    return Translation(-0.5f, -0.5f / a) * Scaling(kMatrixFieldSize, -kMatrixFieldSize);
}

VS_Matrix FL_ExportMatrix::ClipToNormalized() const
{
    float const a = static_cast<float>(m_aspect);
    return Scaling(0.5f, -0.5f / a) * Translation(0.5f, 0.5f / a);
}

std::optional<flaMatrix> FL_ExportMatrix::Convert(VS_Matrix const& r)
{
    float const w = r[15];
    // The negated comparison also refuses a NaN w.
    if (!(w >= kMinimumW))
        return std::nullopt;
    return flaMatrix(r[0] / w, r[1] / w, r[4] / w, r[5] / w, r[12] / w, r[13] / w);
}

std::optional<flaMatrix> FL_ExportMatrix::BuildMatrix(VS_Matrix const& element, double frame,
                                                      SP_Cube const& sceneBox) const
{
    VL_CameraView view(VL_CameraView::NoFixedViewPoint, 1.0f);
    view.SetCamera(m_camera);
    view.SetAspectRatio(m_aspect);
    // The frame the camera frames has the movie's shape, as in the renderer.
    view.SetTargetAspectRatio(m_aspect);
    view.SetCompositionOrder(m_order);
    view.SetSceneBox(sceneBox);
    VS_Matrix const r = NormalizedToScene() * element * view.GetViewMatrix(frame) *
                        view.GetProjectionMatrix(frame) * ClipToNormalized();
    return Convert(r);
}

std::optional<flaMatrix> FL_ExportMatrix::BuildMatrix(VS_Matrix const& element,
                                                      VL_DrawingView const& view) const
{
    VL_DrawingView copy(view);
    copy.SetAspectRatio(m_aspect);
    copy.SetTargetAspectRatio(m_aspect);
    // Scene x from -2500 to 2500 becomes clip x from -1 to 1.
    float const unit = 2.0f / kMatrixFieldSize;
    VS_Matrix const r =
        NormalizedToScene() * element * Scaling(unit, unit) * copy.GetGrabberMatrix() * ClipToNormalized();
    return Convert(r);
}
