#pragma once
// The commands a scene-planning tool keeps for the length of one drag. They
// change the scene directly while the mouse moves, so that every view
// follows, and at the end of the drag put the scene back and record the
// whole change as ordinary scene commands on the project's undo manager:
// one undo step per drag. They are never put on the undo manager
// themselves. The tool builds one, calls Initialize on the press,
// ChangePosition on each move, Finalize on the release, then destroys it.

#include "C3DPoint.h"
#include "UT_Command.h"
#include "VS_Matrix.h"
#include "VS_RGBA.h"

class AS_DopeSheetLevelObj;
class CAnimationSetObj;
class CGraphicOps;
class SPO_SettingsMgr;
class SP_ToolContext;
class VS_CanvasObjBuilder;

class DC_InteractiveCommand : public UT_Command
{
public:
    explicit DC_InteractiveCommand(SPO_SettingsMgr* settings);

    // Nothing: the drag records its own commands in Finalize.
    UT_Command* Execute() override { return nullptr; }

    virtual void Initialize(CAnimationSetObj* project, AS_DopeSheetLevelObj* level);
    virtual void Finalize(SP_ToolContext& context);
    virtual void SetSelectedHandle(int handle) {}

    // The parent pegs' matrix at the global current frame and its inverse.
    void InitializeMatrix();
    // Black, or while the context renders for picking the colour of id 0.
    void SetDefaultColor(VS_CanvasObjBuilder* builder, CGraphicOps& ops);
    void SetColor(VS_CanvasObjBuilder* builder, VS_RGBA const& colour);

    bool IsInteractive() const { return m_interactive; }
    bool IsPickingPass() const { return m_pickingPass; }
    void SetPickingPass(bool on) { m_pickingPass = on; }
    SPO_SettingsMgr* GetSettings() const { return m_settings; }

protected:
    VS_Matrix m_parentMatrix;
    VS_Matrix m_inverseParentMatrix;
    bool m_matrixReady = false;
    CAnimationSetObj* m_project = nullptr; // not owned
    SPO_SettingsMgr* m_settings;           // not owned
    bool m_interactive = false;
    bool m_pickingPass = false;
};

// A drag that moves one thing to world positions (x east-west, y
// north-south, z front-back).
class DC_InteractiveSelectCommand : public DC_InteractiveCommand
{
public:
    using DC_InteractiveCommand::DC_InteractiveCommand;

    virtual void ChangePosition(C3DPoint const& position) {}
    // False while the drag cannot move in depth.
    virtual bool CanMoveFB() { return true; }

    C3DPoint const& GetStartPosition() const { return m_startPosition; }
    // Set by the tool when the drag moves in depth; not read here.
    bool GetDepthDrag() const { return m_depthDrag; }
    void SetDepthDrag(bool on) { m_depthDrag = on; }
    bool HasChanged() const { return m_changed; }

protected:
    C3DPoint m_startPosition;
    bool m_depthDrag = false;
    bool m_changed = false;
    // Motion-point drags: the key is new, and the key was made during the drag.
    bool m_newKey = false;
    bool m_keyMade = false;
};
