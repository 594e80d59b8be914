#pragma once
// The drags of the select tool: a peg (or the peg ghost of an element under
// it), an element, a camera and its field of view, a motion-path point, and
// the motion-path point of the current peg dragged through a child camera
// or element.

#include "C3DPoint.h"
#include "DC_InteractiveCommand.h"

#include <memory>

class AS_BaseLevelElement;
class AS_CameraLevelObj;
class AS_PegLevelBase;
class C3DFunction;
class C3DFunctionPoint;
class CFunctionBase;
class UT_ComplexCommand;

// A peg's offsets, or with an element its peg ghost: with the ghost-offset
// flag the element's offsets follow the ghost, without it the ghost point
// moves inside the element's box.
class DC_InteractiveSelectPegCommand : public DC_InteractiveSelectCommand
{
public:
    DC_InteractiveSelectPegCommand(SPO_SettingsMgr* settings, bool ghostOffset, AS_BaseLevelElement* element);

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void ChangePosition(C3DPoint const& position) override;

private:
    AS_DopeSheetLevelObj* m_level = nullptr;
    AS_PegLevelBase* m_peg = nullptr;
    AS_BaseLevelElement* m_element;
    bool m_ghostOffset;
    C3DPoint m_ghostDelta;
    C3DPoint m_ghostAtStart;
};

class DC_InteractiveSelectElementCommand : public DC_InteractiveSelectCommand
{
public:
    using DC_InteractiveSelectCommand::DC_InteractiveSelectCommand;

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void ChangePosition(C3DPoint const& position) override;

private:
    AS_BaseLevelElement* m_element = nullptr;
    C3DPoint m_ghostAtStart;
};

// A camera's position, or with the handle 0 its field of view.
class DC_InteractiveSelectCameraCommand : public DC_InteractiveSelectCommand
{
public:
    explicit DC_InteractiveSelectCameraCommand(SPO_SettingsMgr* settings);
    ~DC_InteractiveSelectCameraCommand() override;

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void SetSelectedHandle(int handle) override;
    void ChangePosition(C3DPoint const& position) override;
    bool CanMoveFB() override { return !m_fovDrag; }
    // Degrees; a static field of view is kept within 10 to 150.
    void ChangeFOV(double angle);

private:
    AS_CameraLevelObj* m_camera = nullptr;
    double m_startFB = 0.0;
    bool m_fovDrag = false;
    std::unique_ptr<CFunctionBase> m_fovAtStart;
    double m_staticAngleAtStart = 30.0;
};

// A point of a peg's motion path, or without one the path at the current
// frame, where the drag makes a key.
class DC_InteractiveSelectSplinePointCommand : public DC_InteractiveSelectCommand
{
public:
    DC_InteractiveSelectSplinePointCommand(SPO_SettingsMgr* settings, C3DFunctionPoint* point);
    ~DC_InteractiveSelectSplinePointCommand() override;

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void ChangePosition(C3DPoint const& position) override;
    // The key at the current frame, made there when the path has none.
    short GetKeyFrame();

private:
    // The live path becomes a fresh copy of the path at the press.
    void RestorePathCopy();
    // Takes back the peg's extension of the press, if any.
    void DiscardCollected();

    AS_PegLevelBase* m_peg = nullptr;
    AS_DopeSheetLevelObj* m_level = nullptr;
    C3DPoint m_currentPosition;
    int m_pointNumber = -1;
    std::unique_ptr<C3DFunction> m_pathAtStart;
    std::unique_ptr<UT_ComplexCommand> m_collected;
};

// The motion-path point of the current peg at the global current frame,
// moved by the drag of a child camera or element.
class DC_InteractiveSelectSplinePointByChildCommand : public DC_InteractiveSelectCommand
{
public:
    explicit DC_InteractiveSelectSplinePointByChildCommand(SPO_SettingsMgr* settings);
    ~DC_InteractiveSelectSplinePointByChildCommand() override;

    void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level) override;
    void Finalize(SP_ToolContext& context) override;
    void ChangePosition(C3DPoint const& position) override;

private:
    void RestorePathCopy();
    AS_DopeSheetLevelObj* ChildLevel() const;

    AS_CameraLevelObj* m_camera = nullptr;
    AS_BaseLevelElement* m_element = nullptr;
    AS_PegLevelBase* m_peg = nullptr;
    C3DPoint m_pointPosition;
    C3DPoint m_newPosition;
    short m_keyIndex = -1;
    int m_frame;
    std::unique_ptr<C3DFunction> m_pathAtStart;
    std::unique_ptr<UT_ComplexCommand> m_collected;
};
