// The scene views' edit commands: a motion-point copy records the peg at the
// point's frame, a paste moves the point to the copied world position as one
// step, a damaged record pastes nothing, and the layer clipboard takes over
// when no point is involved.

#include "PL_Clipboard.h"
#include "SP_PointClipboardFixture.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

namespace {

using SP_EditCommandsTest = SP_PointClipboardFixture;

TEST_F(SP_EditCommandsTest, PointCopyPastesAtTheCopiedWorldPositionAsOneStep)
{
    SelectPoint(*from, 1);
    ASSERT_TRUE(manager->HasSelectedPathPoint());
    // One command object is reused for the copy and paste updates, so each check sees what the
    // latest update wrote.
    GUT_CmdUI cmd;
    manager->updateCopy(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_SPT_COPY_POINT", "SPT_Strings"));
    manager->copy();
    SP_SplinePointClipboardInfo copied;
    ASSERT_TRUE(SP_SplinePointClipboard::Get(copied));
    // The path value 100 plus the source peg's offset 10. Storing the sum lets the point be pasted
    // under a peg with another offset.
    EXPECT_FLOAT_EQ(copied.motionX, 110.f) << "the path value with the peg's offset";
    EXPECT_FLOAT_EQ(copied.motionY, 50.f);
    EXPECT_FLOAT_EQ(copied.motionZ, 5.f);
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    SelectPoint(*to, 1);
    manager->updatePaste(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_SPT_PASTE_POINT", "SPT_Strings"));
    manager->paste();
    // The target's own offset is taken off again: 110 - 4 = 106.
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetX(), 106.f)
        << "offset 4 on the target: 6 more than the copied path value";
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetY(), 50.f);
    // The next point of the same path, to show that the rest of the path is not shifted along.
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
    // Sets the upper half of the first little-endian float to 0x7fc0, which is a NaN whatever the
    // lower two bytes hold. The record keeps its full length, so the value alone must cause the
    // refusal.
    withNaN[2] = '\xc0';
    withNaN[3] = '\x7f';
    ASSERT_TRUE(PL_Clipboard::SetData(withNaN, UT_String("Celvane Spline Point")));
    manager->paste();
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetX(), 100.f);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
    // The motion tool's paste was not even called, so both records were turned down before
    // reaching it.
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
    // The command was enabled a moment ago, so this false was written by updatePaste itself.
    EXPECT_FALSE(cmd.IsEnabled());
    EXPECT_EQ(cmd.GetText(), Text("IDS_SPT_PASTE_NOTHING", "SPT_Strings"));

    manager->copy();
    EXPECT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    // The layer copy leaves no point record behind, so the paste that follows cannot be taken for
    // a point paste.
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
    // Keys at 0 and 19 put frame 5 strictly between them, so it starts without a key of its own.
    for (CFunctionBase* f : {from->GetPegRotationAngle(), from->GetPegScaleEW(), from->GetPegScaleNS(),
                             from->GetPegSkewingAngle()}) {
        ASSERT_NE(f, nullptr);
        DC_SetKey(*f, 0, 1.0);
        DC_SetKey(*f, 19, 2.0);
    }
    SelectLevel(*from);
    AS_GlobalCellIteratorObservable.SetCurrentFrame(5);
    // Reads the path, rotation, both scales and skew afresh on each call. The path gives a key
    // number, negative when the frame has no key; the others answer directly. Scale fills two of
    // the five places.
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
    // All four start false, so each true below must come from the call.
    bool motion = false, scale = false, rotation = false, skew = false;
    manager->HintApplyOnFunction(motion, scale, rotation, skew);
    EXPECT_TRUE(motion && scale && rotation && skew);
    manager->OnAddBothKeyframe();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Add Keyframe"));
    EXPECT_EQ(keyed(), std::vector<bool>(5, true));
    // A single undo clears all five keys, which also gives the rotate case an unkeyed frame to
    // start from.
    Undo().Undo();
    EXPECT_EQ(keyed(), std::vector<bool>(5, false));

    // The rotate tool keys only the rotation.
    manager->SelectTool(SP_Tool::kRotate);
    manager->OnAddLeftKeyframe();
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(keyed(), (std::vector<bool>{false, true, false, false, false}));
}

} // namespace
