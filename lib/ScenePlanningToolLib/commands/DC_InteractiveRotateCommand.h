#pragma once
// The drags of the rotate tool (and the pivot of the skew tool) on the
// current level: the rotation cues drawn in the camera view (pivot, arm,
// circle, swept arc, element arms of the children and their depth axis,
// handles), and the moves that turn the level or move its pivot. Every move
// changes the model at once; the release puts the press state back and
// records the final state as one undo step. The plain command is the one a
// level without peg functions gets: it draws and changes nothing.
//
// Handles: 1 the main pivot, 2 the main arm end, 3 + 2i the pivot at the
// depth of child i, 4 + 2i child i. Odd handles move the pivot, even ones
// turn the level.

#include "DC_InteractiveCommand.h"
#include "VS_Vector.h"

#include <vector>

class AS_PegLevelBase;
class C3DFunction;
class CFunctionBase;
class UT_ComplexCommand;

class DC_InteractiveRotateCommand : public DC_InteractiveCommand
{
public:
    explicit DC_InteractiveRotateCommand(SPO_SettingsMgr* settings) : DC_InteractiveCommand(settings) {}

    void SetSelectedHandle(int handle) override { m_selectedHandle = handle; }
    int GetSelectedHandle() const { return m_selectedHandle; }

    virtual void Draw(CGraphicOps& ops, bool unused) {}
    virtual void DrawOnlyPivot(CGraphicOps& ops) {}
    virtual bool SetLevelObj(AS_DopeSheetLevelObj* level) { return false; }
    // The world pivot of the last draw; for a child handle at its depth.
    virtual VS_Vector GetPivotWorldCoordinates(CGraphicOps& ops) { return VS_Vector(0.f, 0.f, 0.f); }
    // The mouse in world coordinates at the pivot's depth; snap turns by
    // steps of 15 degrees.
    virtual VS_Vector MoveHandle(CGraphicOps& ops, VS_Vector& point, bool snap) { return point; }
    virtual bool SetDraggedElement(AS_PegLevelBase* element) { return false; }
    virtual bool IsDraggingLevel() { return false; }

    // The device point of the press that started an element drag.
    void SetButtonDownPoint(VS_Vector const& point) { m_buttonDown = point; }
    // The camera of the view the drag runs in: moving the pivot of a peg
    // that carries it would move the view under the mouse.
    void SetViewCamera(AS_DopeSheetLevelObj* camera) { m_viewCamera = camera; }
    // Whether the level is an ancestor of the view's camera.
    bool CarriesViewCamera(AS_DopeSheetLevelObj* level) const;
    void SetEyeDepth(double z) { m_eyeDepth = z; }
    AS_DopeSheetLevelObj* GetLevel() const { return m_level; }
    VS_Vector const& GetArmEnd() const { return m_armEnd; }
    VS_Vector const& GetWorldPivot() const { return m_worldPivot; }

    static bool IsVisibleAt(AS_DopeSheetLevelObj* level, int frame);
    // Negates the angle when the level's parents mirror it.
    static void AdjustForScaling(int frame, AS_DopeSheetLevelObj* level, double& angle);

protected:
    AS_DopeSheetLevelObj* m_level = nullptr;      // not owned
    AS_DopeSheetLevelObj* m_viewCamera = nullptr; // not owned
    VS_Vector m_buttonDown{0.f, 0.f, 0.f};
    int m_selectedHandle = -1;
    VS_Matrix m_savedModel;
    VS_Vector m_armEnd{0.f, 0.f, 0.f};
    VS_Vector m_worldPivot{0.f, 0.f, 0.f};
    double m_eyeDepth = 0.0;
};

class DC_InteractiveRotatePegCommand : public DC_InteractiveRotateCommand
{
public:
    using DC_InteractiveRotateCommand::DC_InteractiveRotateCommand;
    ~DC_InteractiveRotatePegCommand() override;
    DC_InteractiveRotatePegCommand(DC_InteractiveRotatePegCommand const&) = delete;
    DC_InteractiveRotatePegCommand& operator=(DC_InteractiveRotatePegCommand const&) = delete;

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void Draw(CGraphicOps& ops, bool unused) override;
    void DrawOnlyPivot(CGraphicOps& ops) override;
    bool SetLevelObj(AS_DopeSheetLevelObj* level) override;
    VS_Vector GetPivotWorldCoordinates(CGraphicOps& ops) override;
    VS_Vector MoveHandle(CGraphicOps& ops, VS_Vector& point, bool snap) override;
    bool SetDraggedElement(AS_PegLevelBase* element) override;
    bool IsDraggingLevel() override { return m_draggingLevel; }

    std::vector<VS_Vector> const& GetChildPositions() const { return m_childPositions; }
    double GetAccumulatedRotation() const { return m_accumulated; }

    // The drawn arm end (at least 50 pixels from the pivot on screen).
    VS_Vector DrawRotationArmsAndCircle(CGraphicOps& ops, VS_CanvasObjBuilder* builder, VS_Vector& pivot,
                                        VS_Vector& armEnd, double angle);
    void DrawRotationCue(CGraphicOps& ops, VS_CanvasObjBuilder* builder, VS_Vector& centre, VS_Vector& start,
                         VS_Vector& end, double angle, bool unused);
    void DrawRotationCircle(CGraphicOps& ops, VS_CanvasObjBuilder* builder, VS_Vector& centre, double radius,
                            bool lengthened);

private:
    struct ChildArm
    {
        VS_Vector depthPivot; // the pivot at the child's depth
        bool visible = false;
    };

    // Matrix, pivot and world points of the level; false without a peg.
    bool Placement(int frame, VS_Matrix& m, VS_Vector& pivot) const;
    // The children with an offset, their positions into m_childPositions.
    std::vector<ChildArm> ScanChildren(int frame, VS_Matrix const& m, VS_Vector const& pivot, double& zmin,
                                       double& zmax);
    void DrawPivotMark(CGraphicOps& ops, VS_Vector& at, int handle);
    void DrawSquare(CGraphicOps& ops, VS_Vector& at, int handle, double turn);
    void DrawDepthAxis(CGraphicOps& ops, VS_CanvasObjBuilder* builder, VS_Matrix const& m,
                       VS_Vector const& pivot, double zmin, double zmax);
    void MovePivotThroughElement(CGraphicOps& ops, VS_Vector& point);
    void KeyPivot(VS_Vector const& pivot, bool shiftWhole);
    void FreeSaved();

    bool m_draggingLevel = false;
    AS_PegLevelBase* m_peg = nullptr; // not owned
    bool m_pivotMove = false;
    std::vector<VS_Vector> m_childPositions;
    CFunctionBase* m_savedRotation = nullptr; // owned
    C3DFunction* m_savedPivot = nullptr;      // owned
    float m_savedElementPivot[3] = {0.f, 0.f, 0.f};
    double m_accumulated = 0.0;
    bool m_editAtLastFrame = false;
    UT_ComplexCommand* m_undo = nullptr; // owned until Finalize
};
