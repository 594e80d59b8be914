#pragma once
// Placement matrices of an SWF export. Shapes are built in movie units (1.0
// the frame width, y downward) through the 12-field matrix; an element's
// scene matrix is taken back to scene units, through the camera or the
// drawing view, and out to movie units again. A perspective camera becomes,
// per element, the affine map exact at the element's origin; an element at or
// behind the camera (homogeneous w below 0.05) gets no matrix.

#include "VS_Matrix.h"
#include "flaMatrix.h"

#include <optional>

class AS_CameraLevelObj;
class AS_CompositionOrder;
class SP_Cube;
class VL_DrawingView;

// Scene units to movie units: scale by 1/5000 with y flipped, the origin at
// the frame's centre.
VS_Matrix Get12FieldsToFlashTransformation(double aspect);

class FL_ExportMatrix
{
public:
    static constexpr float kMinimumW = 0.05f;

    // camera and order may be null (exports from the drawing view).
    FL_ExportMatrix(AS_CameraLevelObj* camera, AS_CompositionOrder* order, double aspect);

    // Through the camera at the frame, for a scene of that bounding cube.
    std::optional<flaMatrix> BuildMatrix(VS_Matrix const& element, double frame,
                                         SP_Cube const& sceneBox) const;
    // Through the drawing view's pan, zoom and rotation.
    std::optional<flaMatrix> BuildMatrix(VS_Matrix const& element, VL_DrawingView const& view) const;

    // The 2D part of r divided by its w; none for w below the minimum.
    static std::optional<flaMatrix> Convert(VS_Matrix const& r);

    double GetAspect() const { return m_aspect; }

private:
    // Movie units to scene units (the inverse of the 12-field matrix).
    VS_Matrix NormalizedToScene() const;
    // Clip space to movie units.
    VS_Matrix ClipToNormalized() const;

    AS_CameraLevelObj* m_camera;
    AS_CompositionOrder* m_order;
    double m_aspect;
};
