#pragma once
// Draws a camera in the scene views: in the camera view its image frame 4000
// units in front (with a translucent fill and the field-of-view handle) or a
// point with its frustum, in the top and side views the two lines bounding
// its field of view. Also the camera's box and the handle's geometry.

#include "SP_DrawingObj.h"

class AS_CameraLevelObj;
class SP_Cube;
class UT_Point;
class VS_Matrix;

class SP_CameraDrawingObj : public SP_DrawingObj
{
public:
    SP_CameraDrawingObj(AS_CameraLevelObj* camera, AS_CameraLevelObj* activeCamera);

    // In the context's view; its model matrix is the camera's world matrix.
    void DrawCamera(CGraphicOps& ops, short frame, bool isCurrent, bool isActive, bool isDefault,
                    bool transparency);
    void DrawInCameraView(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame, bool isCurrent,
                          bool isActive, bool transparency);
    void DrawInTopView(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame);
    void DrawInSideView(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame);

    // Where the frustum drawn is 800 units wide.
    double CalculateFrustumDepth(double frame) const;
    // Camera view: the frustum under the camera's parents; top and side
    // views: empty; other views: unchanged.
    void GetBoundingCube(SP_Cube& box, double frame, int view) const;
    // Fields of view 10 to 150 map onto -0.9h to 0.9h, h the image frame's
    // half width.
    double HandleWorldPosFromFOV(double fov) const;
    double FOVFromHandleScreenPos(CGraphicOps* ops, double fov, UT_Point* point) const;
    // The half-angle once the model matrix acted on it (radians).
    double GetEffectiveFOV(double halfAngle, bool vertical, VS_Matrix& model) const;

private:
    double Aspect() const;
    void DrawViewLines(VS_CanvasObjBuilder* builder, CGraphicOps& ops, short frame, bool side);

    AS_CameraLevelObj* m_camera;       // not owned
    AS_CameraLevelObj* m_activeCamera; // not owned
};
