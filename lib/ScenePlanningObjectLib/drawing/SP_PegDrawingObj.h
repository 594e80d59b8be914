#pragma once
// Draws one peg in the scene views: its motion path with every loop
// repetition, the key points as boxes, a tick at every frame, a ring at the
// current frame and, for the peg the user works on, its pivot path and a
// ghost of the path for each element on it. Drawn for picking, each piece is
// a pickable object of its own. Marks are sized in pixels at their position.

#include "SP_DrawingObj.h"
#include "VS_Vector.h"

class AS_BaseLevelElement;
class AS_DopeSheetLevelObj;
class AS_PegLevelBase;
class C3DFunction;
class C3DFunctionPoint;
class C3DPoint;
class VS_Matrix;

class SP_PegDrawingObj : public SP_DrawingObj
{
public:
    // The mark beside a key point's square.
    enum ShapeModifier : int { kNone = 0, kStart = 1, kEnd = 2 };

    explicit SP_PegDrawingObj(AS_DopeSheetLevelObj* level);

    void DrawCatmullCurve(CGraphicOps& ops, bool showPivotPath, bool showGhosts, bool showTicks, int frame,
                          bool drawMotionPoints, bool highlight);
    void DrawMotionPath(VS_CanvasObjBuilder* builder, CGraphicOps& ops, bool highlight);
    void Draw3DPath(VS_CanvasObjBuilder* builder, C3DFunction* path, int frames, bool, double dx, double dy,
                    double dz);
    void DrawPivotPath(VS_CanvasObjBuilder* builder, CGraphicOps& ops, bool drawMotionPoints, bool highlight,
                       int frame);
    void DrawMotionPathGhosts(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunction* path, int frame);
    // The frame ticks and the key boxes; the current-frame mark is drawn
    // apart (DrawCurrentFrameIndicator).
    void DrawMotionPathPoints(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunction* path,
                              bool showTicks, int selectedPoint, int selectedFramePoint,
                              bool drawMotionPoints);
    void DrawMotionPathFramePoints(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunction* path,
                                   int selectedFramePoint, bool drawMotionPoints);
    void DrawFramePoint(VS_CanvasObjBuilder* builder, CGraphicOps& ops, VS_Matrix& model, C3DPoint& point,
                        C3DPoint& before, C3DPoint& after, int frame, bool selected);
    void DrawBoxAt3DPoint(VS_CanvasObjBuilder* builder, CGraphicOps& ops, C3DFunctionPoint* key,
                          unsigned long colour, bool diamond, ShapeModifier modifier, bool pickable);
    void DrawCurrentFrameIndicator(VS_CanvasObjBuilder* builder, CGraphicOps& ops, int frame, int size,
                                   AS_BaseLevelElement*);

    // How many times the path is drawn, and the frames of repetition k.
    int RepetitionCount() const;
    int RepetitionFrames(int k, int count) const;

private:
    // The path's last sample minus its first.
    VS_Vector PathDisplacement(C3DFunction* path) const;
    // A point rotated by the peg's turn at a frame when its pivot applies to
    // scaling; raw reads the rotation function without looping.
    C3DPoint RotatedPivot(const C3DPoint& p, double frame, bool raw);
    // A world vector of pixels at a point, lifted along the view's depth axis.
    VS_Vector PixelsAt(CGraphicOps& ops, const VS_Vector& at, int dx, int dy) const;

    AS_PegLevelBase* m_peg;        // not owned
    AS_DopeSheetLevelObj* m_level; // not owned
};
