// The layer clipboard: which levels a copy takes, one undo step for a cut and
// a paste, the paste-special options asked once, the selection kept.

#include "SP_CopyPaste.h"
#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_ClipBoardInfo.h"
#include "DC_StartUpLinks.h"
#include "GR_VectorDrawingObj.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Asks nothing: answers with the options it is told and counts the asking.
class SP_CountingCopyPaste : public SP_CopyPaste
{
public:
    int asked = 0;
    bool accept = true;
    bool motionChoice = false;

protected:
    // Writes the choice into the options even when it then refuses, so a caller that kept them
    // regardless of the answer would be caught.
    bool AskPasteSpecialOptions(DD_DropMode& options) override
    {
        ++asked;
        options.m_motion = motionChoice;
        return accept;
    }
};

// Top level: peg P { element A, peg Q { element D } }, elements B and C.
class SP_CopyPasteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clipboard is shared by the whole process, so content left by an earlier test would
        // make CanPaste true too soon.
        QGuiApplication::clipboard()->clear();
        project.InitializeEmptyAnim(UT_String("Project"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        p = AddPeg("P");
        a = AddElement("A");
        q = AddPeg("Q");
        d = AddElement("D");
        b = AddElement("B");
        c = AddElement("C");
        // Parenting needs both levels in the scene, as it looks up their columns, so it follows
        // all the adds.
        Parent(*a, *p);
        Parent(*q, *p);
        Parent(*d, *q);
        // Frames count from 0, so frame 1 shows "2" here and "y" in C. C's different names reveal
        // where a pasted cell came from.
        for (AS_VectorGraphicLevelObj* element : {a, b, d})
            Expose(*element, {"1", "2", "3"});
        Expose(*c, {"x", "y", "z"});
        AS_GlobalCellIteratorObservable = AS_CellIterator(scene, scene->GetSPCompositionOrder());
        // No current level until a test selects one.
        AS_GlobalCellIteratorObservable.SetCurrentPos(1, AS_COVisIdx());
    }
    void TearDown() override
    {
        // The global iterator refers to the scene, which belongs to the project member, so it is
        // reset here before the fixture's members are destroyed.
        AS_GlobalCellIteratorObservable = AS_CellIterator();
        CAnimationSetObj::MakeCurrent(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    AS_PegLevelObj* AddPeg(char const* name)
    {
        AS_PegLevelObj* peg = AS_PegLevelObj::BuildPeg(UT_String(name), scene->GetNextLevelId(), 10);
        scene->AddLevel(peg);
        return peg;
    }
    AS_VectorGraphicLevelObj* AddElement(char const* name)
    {
        AS_VectorGraphicLevelObj* element =
            AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId());
        scene->AddLevel(element);
        return element;
    }
    // A failed assertion returns from this helper alone: the rest of SetUp still runs, and gtest
    // then skips the test body.
    void Parent(AS_DopeSheetLevelObj& child, AS_DopeSheetLevelObj& parent)
    {
        ASSERT_TRUE(scene->GetSPCompositionOrder()->ChangeVisibleParent(Column(child), Column(parent)));
    }
    // Makes one drawing per name, with a vector drawing object of its own, and exposes it at the
    // frame equal to the name's position in the list.
    static void Expose(AS_VectorGraphicLevelObj& element, std::vector<std::string> const& names)
    {
        for (unsigned int f = 0; f < names.size(); ++f) {
            DopeSheetDrawingId const id = element.CreateDrawing(UT_String(names[f]));
            element.GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
            element.SetCellDrawingId(id, f);
        }
    }
    // Looked up on each call rather than stored, because adding or parenting levels can shift the
    // columns.
    AS_COVisIdx Column(AS_DopeSheetLevelObj const& level) const
    {
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                    level.GetLevelId());
    }
    // The current level, with the others selected too.
    void Select(AS_DopeSheetLevelObj& current, std::vector<AS_DopeSheetLevelObj*> const& more = {})
    {
        AS_COVisIdxCol columns{Column(current)};
        for (AS_DopeSheetLevelObj* level : more)
            columns.push_back(Column(*level));
        AS_GlobalCellIteratorObservable.SetSelection(columns, 1, 1);
        AS_GlobalCellIteratorObservable.SetCurrentPos(1, Column(current));
    }
    // Sorted by index because the comparison is made in order; a test may then name the expected
    // levels in any order.
    AS_COVisIdxCol Columns(std::vector<AS_DopeSheetLevelObj*> const& levels) const
    {
        AS_COVisIdxCol columns;
        for (AS_DopeSheetLevelObj* level : levels)
            columns.push_back(Column(*level));
        std::sort(columns.begin(), columns.end(),
                  [](AS_COVisIdx const& x, AS_COVisIdx const& y) { return x.index < y.index; });
        return columns;
    }
    // An empty string means an empty cell, since all drawings of this fixture have a name.
    static std::string Shown(AS_VectorGraphicLevelObj const& element, int frame)
    {
        AS_DopeSheetDrawingObj const* drawing = element.GetDrawing(frame);
        return drawing ? drawing->GetNameSuffix().ToQString().toStdString() : std::string();
    }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }

    // Declared before project, so the links are set up first and outlast it.
    DC_StartUpLinks links;
    CAnimationSetObj project;
    // This and the level pointers below are set in SetUp and never deleted by the fixture.
    CDopeSheetObj* scene = nullptr;
    AS_PegLevelObj* p = nullptr;
    AS_PegLevelObj* q = nullptr;
    AS_VectorGraphicLevelObj* a = nullptr;
    AS_VectorGraphicLevelObj* b = nullptr;
    AS_VectorGraphicLevelObj* c = nullptr;
    AS_VectorGraphicLevelObj* d = nullptr;
};

TEST_F(SP_CopyPasteTest, LayersAreTheSelectedLevelsWithTheirDirectElements)
{
    SP_CopyPaste clipboard;
    AS_COVisIdxCol layers;
    EXPECT_FALSE(clipboard.GetLayers(layers)) << "no current level";

    EXPECT_TRUE(layers.empty());
    EXPECT_FALSE(clipboard.CanCopy());

    // A peg: its own element, not the element under its child peg.
    Select(*p);
    ASSERT_TRUE(clipboard.GetLayers(layers));
    // Q is a child of P as well, but as a peg it is not taken, nor is D beneath it.
    EXPECT_EQ(layers, Columns({p, a}));
    EXPECT_TRUE(clipboard.CanCopy());

    // The child peg alone takes its element.
    layers.clear();
    Select(*q);
    ASSERT_TRUE(clipboard.GetLayers(layers));
    EXPECT_EQ(layers, Columns({q, d}));

    // Three levels selected: all three, each with its direct elements, sorted
    // and without repeats.
    layers.clear();
    // A is reached twice, once as a selected level and once as P's direct element, and is expected
    // once. C is the current level and still comes last, because the result follows the columns
    // and not the order of selection.
    Select(*c, {p, b, a});
    ASSERT_TRUE(clipboard.GetLayers(layers));
    EXPECT_EQ(layers, Columns({p, a, b, c}));
}

TEST_F(SP_CopyPasteTest, CopyRecordsNothingCutAndPasteAreOneStepEach)
{
    SP_CopyPaste clipboard;
    EXPECT_FALSE(clipboard.CanPaste());
    Select(*b);
    clipboard.Copy();
    EXPECT_TRUE(clipboard.CanPaste());
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    // This cut replaces the copied "2" of B on the clipboard with C's "y", which is what the later
    // paste must bring.
    Select(*c);
    clipboard.Cut();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_LoadString(UT_String("IDS_EDIT_CUT"), "DS_Strings"));
    EXPECT_EQ(Shown(*c, 1), "") << "the current frame is cut";
    EXPECT_EQ(Shown(*c, 0), "x") << "other frames stay";
    EXPECT_EQ(Shown(*c, 2), "z");

    // C's cell is on the clipboard now; paste it back into B at frame 1.
    Select(*b);
    // A copy of the iterator from before the paste, to compare the selection with. Equal level
    // counts alone could not tell B from C, hence the two IsLevelSelected checks.
    AS_CellIterator const before(AS_GlobalCellIteratorObservable);
    clipboard.Paste(false, false);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetAbsoluteSelection().GetNumberOfLevels(),
              before.GetAbsoluteSelection().GetNumberOfLevels());
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(Column(*b)));
    EXPECT_FALSE(AS_GlobalCellIteratorObservable.IsLevelSelected(Column(*c)));
    EXPECT_EQ(Shown(*b, 1), "y") << "C's cut cell lands at the current frame";
    EXPECT_EQ(Shown(*b, 0), "1");
    EXPECT_EQ(Shown(*b, 2), "3");

    // Undo runs backwards: the first call takes back the paste into B, the second the cut from C.
    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(Shown(*b, 1), "2") << "the paste undoes";
    EXPECT_EQ(Shown(*c, 1), "y") << "the cut undoes";
}

TEST_F(SP_CopyPasteTest, CutWithoutACurrentLevelDoesNothing)
{
    SP_CopyPaste clipboard;
    // SetUp leaves no current level. Cut is called in spite of the refusal, so it has to hold back
    // by itself and not rely on the caller asking CanCut.
    EXPECT_FALSE(clipboard.CanCut());
    clipboard.Cut();
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SP_CopyPasteTest, PasteSpecialAsksOnceAndAgainReusesTheOptions)
{
    // One object serves the whole test because it carries the remembered options. Over the five
    // pastes asked runs 1, 2, 2, 3, 4 and the undo count 0, 1, 2, 3, 3.
    SP_CountingCopyPaste clipboard;
    EXPECT_FALSE(clipboard.GetRememberedOptions().m_copy) << "the first option flag starts cleared";
    Select(*b);
    clipboard.Copy();

    // Refused: nothing pasted, nothing remembered.
    clipboard.accept = false;
    // The second argument does not demand a question, yet one is asked because nothing is
    // remembered so far.
    clipboard.Paste(true, false);
    EXPECT_EQ(clipboard.asked, 1);
    EXPECT_FALSE(clipboard.HasRememberedOptions());
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    clipboard.accept = true;
    clipboard.Paste(true, false);
    EXPECT_EQ(clipboard.asked, 2);
    EXPECT_TRUE(clipboard.HasRememberedOptions());
    EXPECT_FALSE(clipboard.GetRememberedOptions().m_motion);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);

    // Again: no question, the same options.
    clipboard.Paste(true, false);
    // The count staying at 2 while the undo count rises shows that the paste ran on the remembered
    // options.
    EXPECT_EQ(clipboard.asked, 2);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);

    // An explicit paste special always asks.
    clipboard.motionChoice = true;
    clipboard.Paste(true, true);
    EXPECT_EQ(clipboard.asked, 3);
    EXPECT_TRUE(clipboard.GetRememberedOptions().m_motion);

    // A refused question keeps what was remembered.
    clipboard.accept = false;
    // The refused question now writes false into its options, so m_motion still being true below
    // proves that the refused answer was dropped.
    clipboard.motionChoice = false;
    clipboard.Paste(true, true);
    EXPECT_EQ(clipboard.asked, 4);
    EXPECT_TRUE(clipboard.GetRememberedOptions().m_motion);
    // The accepted, the repeated and the explicit paste make one step each; the two refused ones
    // add none.
    EXPECT_EQ(Undo().GetUndoCount(), 3u);
}

} // namespace
