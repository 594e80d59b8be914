/*
 * Builds a small animation project for clipboard tests, together with a manager whose motion tool
 * counts and carries out point pastes. SetUp makes the project current, fills its scene, points
 * the global cell iterator at that scene and only then creates the manager, which is handed the
 * tool maker. A paste finds its target peg and point through the global iterator, so a test
 * selects a point before it pastes. TearDown drops the manager first, then clears the iterator and
 * the current project.
 */
#pragma once
// A scene-planning tool manager over a scene with two pegs ("From" with the
// offset 10 east-west, "To" with 4), each with a motion path of three keys,
// and a drawing element; its motion tool takes pasted points as the motion
// tool does for a plain paste.

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ClipBoardInfo.h"
#include "DC_StartUpLinks.h"
#include "DC_TestScene.h"
#include "GUT_CmdUI.h"
#include "PL_Clipboard.h"
#include "SPO_SettingsMgr.h"
#include "SP_CopyPaste.h"
#include "SP_PlainCanvasTool.h"
#include "SP_ScenePlanningToolManager.h"
#include "SP_SplinePointClipboard.h"
#include "SP_ToolMaker.h"
#include "SP_ToolTestKit.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Takes pasted points as the motion tool does for a plain paste.
class SP_PastingTool : public SP_PlainCanvasTool
{
public:
    // Holds a reference to the caller's pointer, not a copy of it, so the tool may be made while
    // that pointer is still null. The pointer is read only when a paste is performed.
    explicit SP_PastingTool(SP_ScenePlanningToolManager*& manager) : m_manager(manager) {}
    void GetPasteSpecs(SP_SplinePointPasteSpec& spec) override
    {
        // Clear comes first so that it cannot wipe the three motion flags set after it.
        spec.Clear();
        spec.shouldPasteMotionX = spec.shouldPasteMotionY = spec.shouldPasteMotionZ = true;
    }
    bool CanPerformPastePoint() override { return true; }
    // Passes on just the motion values of the record; tension, bias, pivot, rotation and scale are
    // left out. It reports success whatever PastePointMotion did, so a test has to look at the
    // path itself for the result.
    bool PerformPastePoint(SP_ToolContext&, SP_SplinePointClipboardInfo info, bool,
                           SP_SplinePointPasteSpec& spec) override
    {
        ++pastes;
        AS_PegLevelBase* peg = AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr();
        m_manager->PastePointMotion(nullptr, C3DPoint(info.motionX, info.motionY, info.motionZ), spec, peg,
                                    AS_GlobalCellIteratorObservable.GetSelectedSplinePoint());
        return true;
    }
    // Goes up once per PerformPastePoint call, before the paste itself. A newly made tool starts
    // again at zero.
    int pastes = 0;

private:
    SP_ScenePlanningToolManager*& m_manager;
};

class SP_PastingMaker : public SP_ToolMaker
{
public:
    explicit SP_PastingMaker(SP_ScenePlanningToolManager*& manager) : m_manager(manager) {}
    std::unique_ptr<SP_CanvasTool> MakeTool(SP_Tool::Id id) const override
    {
        // Each call makes a new tool, and every id other than the motion tool's gets a plain one.
        if (id == SP_Tool::kMotion)
            return std::make_unique<SP_PastingTool>(m_manager);
        return std::make_unique<SP_PlainCanvasTool>();
    }

private:
    SP_ScenePlanningToolManager*& m_manager;
};

class SP_PointClipboardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QGuiApplication::clipboard()->clear();
        project.InitializeEmptyAnim(UT_String("Project"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        from = AddPeg("From", 10.0);
        to = AddPeg("To", 4.0);
        element = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), scene->GetNextLevelId());
        scene->AddLevel(element);
        element->SetCellDrawingId(element->CreateDrawing(), 0, 3);
        // The iterator is built after all levels are added, from the scene's finished composition
        // order.
        AS_GlobalCellIteratorObservable = AS_CellIterator(scene, scene->GetSPCompositionOrder());
        settings = std::make_unique<SPO_SettingsMgr>(&project);
        manager = std::make_unique<SP_ScenePlanningToolManager>(&project, settings.get(), &maker);
        // Tools made while the manager was being constructed refer to this pointer, so it has to
        // be filled before the first paste.
        managerPtr = manager.get();
        manager->SelectTool(SP_Tool::kMotion);
    }
    void TearDown() override
    {
        manager.reset();
        AS_GlobalCellIteratorObservable = AS_CellIterator();
        CAnimationSetObj::MakeCurrent(nullptr);
        QGuiApplication::clipboard()->clear();
    }
    AS_PegLevelObj* AddPeg(char const* name, double offsetEW)
    {
        AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String(name), scene->GetNextLevelId(), 20);
        scene->AddLevel(peg);
        peg->SetOffsetEW(offsetEW);
        DC_SetPathKey(*peg->GetPegMotionPath(), 0, C3DPoint(0.f, 0.f, 0.f));
        DC_SetPathKey(*peg->GetPegMotionPath(), 10, C3DPoint(100.f, 50.f, 5.f));
        // The three keys differ from each other in X and Z, so a value pasted onto the wrong key
        // shows up.
        DC_SetPathKey(*peg->GetPegMotionPath(), 19, C3DPoint(200.f, 0.f, 10.f));
        return peg;
    }
    AS_COVisIdx Column(AS_DopeSheetLevelObj const& level) const
    {
        // Looked up on each call, because the column belongs to the composition order and not to
        // the level.
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                    level.GetLevelId());
    }
    void SelectPoint(AS_PegLevelObj& peg, int point)
    {
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(peg));
        // The peg's column is made current before the point is selected, as the paste reads both
        // the current peg and the selected point.
        AS_GlobalCellIteratorObservable.SelectSplinePoint(&peg, point);
    }
    void SelectLevel(AS_DopeSheetLevelObj& level)
    {
        AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdxCol{Column(level)}, 0, 0);
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(level));
    }
    // Here n counts entries in the point list, not frames: on a new peg, 1 is the key at 10 with X
    // 100. It must be below the number of keys.
    C3DFunctionPoint* Point(AS_PegLevelObj& peg, int n) { return peg.GetPegMotionPath()->GetPointList()[n]; }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }
    static UT_String Text(char const* id, char const* table) { return UT_LoadString(UT_String(id), table); }

    DC_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_PegLevelObj* from = nullptr;
    AS_PegLevelObj* to = nullptr;
    AS_VectorGraphicLevelObj* element = nullptr;
    std::unique_ptr<SPO_SettingsMgr> settings;
    SP_ScenePlanningToolManager* managerPtr = nullptr;
    // Declared after managerPtr, to which it binds, and before the manager, so it outlives the
    // manager that was given its address.
    SP_PastingMaker maker{managerPtr};
    std::unique_ptr<SP_ScenePlanningToolManager> manager;
};
