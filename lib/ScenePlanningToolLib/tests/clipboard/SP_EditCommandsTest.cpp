// The scene views' edit commands: a motion-point copy records the peg at the
// point's frame, a paste moves the point to the copied world position as one
// step, a damaged record pastes nothing, and the layer clipboard takes over
// when no point is involved.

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

namespace {

// Takes pasted points as the motion tool does for a plain paste.
class SP_PastingTool : public SP_PlainCanvasTool
{
public:
    explicit SP_PastingTool(SP_ScenePlanningToolManager*& manager) : m_manager(manager) {}
    void GetPasteSpecs(SP_SplinePointPasteSpec& spec) override
    {
        spec.Clear();
        spec.shouldPasteMotionX = spec.shouldPasteMotionY = spec.shouldPasteMotionZ = true;
    }
    bool CanPerformPastePoint() override { return true; }
    bool PerformPastePoint(SP_ToolContext&, SP_SplinePointClipboardInfo info, bool,
                           SP_SplinePointPasteSpec& spec) override
    {
        ++pastes;
        AS_PegLevelBase* peg = AS_GlobalCellIteratorObservable.GetCurrentPegLevelBasePtr();
        m_manager->PastePointMotion(nullptr, C3DPoint(info.motionX, info.motionY, info.motionZ), spec, peg,
                                    AS_GlobalCellIteratorObservable.GetSelectedSplinePoint());
        return true;
    }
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
        if (id == SP_Tool::kMotion)
            return std::make_unique<SP_PastingTool>(m_manager);
        return std::make_unique<SP_PlainCanvasTool>();
    }

private:
    SP_ScenePlanningToolManager*& m_manager;
};

class SP_EditCommandsTest : public ::testing::Test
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
        AS_GlobalCellIteratorObservable = AS_CellIterator(scene, scene->GetSPCompositionOrder());
        settings = std::make_unique<SPO_SettingsMgr>(&project);
        manager = std::make_unique<SP_ScenePlanningToolManager>(&project, settings.get(), &maker);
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
        DC_SetPathKey(*peg->GetPegMotionPath(), 19, C3DPoint(200.f, 0.f, 10.f));
        return peg;
    }
    AS_COVisIdx Column(AS_DopeSheetLevelObj const& level) const
    {
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                    level.GetLevelId());
    }
    void SelectPoint(AS_PegLevelObj& peg, int point)
    {
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(peg));
        AS_GlobalCellIteratorObservable.SelectSplinePoint(&peg, point);
    }
    void SelectLevel(AS_DopeSheetLevelObj& level)
    {
        AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdxCol{Column(level)}, 0, 0);
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(level));
    }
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
    SP_PastingMaker maker{managerPtr};
    std::unique_ptr<SP_ScenePlanningToolManager> manager;
};

TEST_F(SP_EditCommandsTest, PointCopyPastesAtTheCopiedWorldPositionAsOneStep)
{
    SelectPoint(*from, 1);
    ASSERT_TRUE(manager->HasSelectedPathPoint());
    GUT_CmdUI cmd;
    manager->updateCopy(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_SPT_COPY_POINT", "SPT_Strings"));
    manager->copy();
    SP_SplinePointClipboardInfo copied;
    ASSERT_TRUE(SP_SplinePointClipboard::Get(copied));
    EXPECT_FLOAT_EQ(copied.motionX, 110.f) << "the path value with the peg's offset";
    EXPECT_FLOAT_EQ(copied.motionY, 50.f);
    EXPECT_FLOAT_EQ(copied.motionZ, 5.f);
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    SelectPoint(*to, 1);
    manager->updatePaste(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_SPT_PASTE_POINT", "SPT_Strings"));
    manager->paste();
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetX(), 106.f)
        << "offset 4 on the target: 6 more than the copied path value";
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetY(), 50.f);
    EXPECT_FLOAT_EQ(Point(*to, 2)->GetX(), 200.f) << "only the selected point moves";
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_SPT_PASTE_POINT", "SPT_Strings"));
    Undo().Undo();
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetX(), 100.f);
}

TEST_F(SP_EditCommandsTest, ADamagedPointRecordPastesNothing)
{
    SelectPoint(*to, 1);
    // Another program's short record, and one holding a NaN.
    ASSERT_TRUE(PL_Clipboard::SetData(QByteArray(47, '\0'), UT_String("Celvane Spline Point")));
    manager->paste();
    QByteArray withNaN = SP_SplinePointClipboard::Encode(SP_SplinePointClipboardInfo());
    withNaN[2] = '\xc0';
    withNaN[3] = '\x7f';
    ASSERT_TRUE(PL_Clipboard::SetData(withNaN, UT_String("Celvane Spline Point")));
    manager->paste();
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetX(), 100.f);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    EXPECT_EQ(static_cast<SP_PastingTool*>(manager->GetTool(SP_Tool::kMotion))->pastes, 0);
}

TEST_F(SP_EditCommandsTest, WithoutAPointTheLayerClipboardTakesTheCommands)
{
    SelectLevel(*element);
    EXPECT_FALSE(manager->HasSelectedPathPoint());
    GUT_CmdUI cmd;
    manager->updateCopy(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_DS_COPY_CELLS", "DS_Strings"));
    manager->updatePaste(&cmd);
    EXPECT_FALSE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_SPT_PASTE_NOTHING", "SPT_Strings"));

    manager->copy();
    EXPECT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    EXPECT_FALSE(SP_SplinePointClipboard::IsAvailable());
    manager->updatePaste(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_DS_PASTE_CELLS", "DS_Strings"));
    manager->OnUpdateEditPasteSpecialAgain(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());

    manager->cut();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), Text("IDS_EDIT_CUT", "DS_Strings"));
    manager->paste();
    EXPECT_EQ(Undo().GetUndoCount(), 2u) << "the cut cell pasted back";
    EXPECT_EQ(static_cast<SP_PastingTool*>(manager->GetTool(SP_Tool::kMotion))->pastes, 0);
}

// With the static transform tool the add-keyframe commands key all four
// functions, as with the select and transform tools; the grabber keys none.
TEST_F(SP_EditCommandsTest, AddKeyframeKeysTheSelectedToolsFunctions)
{
    for (CFunctionBase* f : {from->GetPegRotationAngle(), from->GetPegScaleEW(), from->GetPegScaleNS(),
                             from->GetPegSkewingAngle()}) {
        ASSERT_NE(f, nullptr);
        DC_SetKey(*f, 0, 1.0);
        DC_SetKey(*f, 19, 2.0);
    }
    SelectLevel(*from);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(5);
    auto keyed = [&] {
        return std::vector<bool>{from->GetPegMotionPath()->GetKeyPointNumber(5) >= 0,
                                 from->GetPegRotationAngle()->IsKeyPoint(5),
                                 from->GetPegScaleEW()->IsKeyPoint(5), from->GetPegScaleNS()->IsKeyPoint(5),
                                 from->GetPegSkewingAngle()->IsKeyPoint(5)};
    };
    ASSERT_EQ(keyed(), std::vector<bool>(5, false));

    manager->SelectTool(SP_Tool::kGrabber);
    manager->OnAddBothKeyframe();
    EXPECT_TRUE(Undo().IsUndoListEmpty()) << "the grabber works on no function";

    manager->SelectTool(SP_Tool::kStaticTransform);
    bool motion = false, scale = false, rotation = false, skew = false;
    manager->HintApplyOnFunction(motion, scale, rotation, skew);
    EXPECT_TRUE(motion && scale && rotation && skew);
    manager->OnAddBothKeyframe();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add Keyframe"));
    EXPECT_EQ(keyed(), std::vector<bool>(5, true));
    Undo().Undo();
    EXPECT_EQ(keyed(), std::vector<bool>(5, false));

    // The rotate tool keys only the rotation.
    manager->SelectTool(SP_Tool::kRotate);
    manager->OnAddLeftKeyframe();
    EXPECT_EQ(keyed(), (std::vector<bool>{false, true, false, false, false}));
}

} // namespace
