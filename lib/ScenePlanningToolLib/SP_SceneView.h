#pragma once
// What the scene-planning tools ask of a camera, top or side view: the view
// itself (canvas, drawing context, view geometry), the picking of the scene
// objects under a point and bringing a moved view back into its range. The
// application's scene views implement it.

class DT_CanvasView;
class SP_PickableObject;
class UT_Point;

class SP_SceneView
{
public:
    virtual ~SP_SceneView() = default;

    virtual DT_CanvasView* GetCanvasView() = 0;
    // Draws the picking image when the shown picture changed; false when
    // picking cannot begin.
    virtual bool BuildPickingCanvas() = 0;
    // The scene object at the view point, or none; extended also looks two
    // pixels around it for an object of higher priority.
    virtual SP_PickableObject* PerformPicking(UT_Point const& point, bool extended) = 0;
    virtual void ValidatePosition() = 0;
    // Whether the view's own drawing of the current drawing (grid, onion
    // skin, the drawing, the drawing tools' work) may draw now: the camera
    // view's scene object lets it draw in place inside the scene, or after
    // the scene on top of it, never both.
    virtual void SetValidDrawingContext(bool valid) {}
};
