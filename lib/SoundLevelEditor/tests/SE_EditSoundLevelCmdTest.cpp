// Editing a sound element is one undoable step: accepting records it even
// without a change, undo and redo swap the clips with everything they carry,
// and Cancel or an element that is no sound leaves all as it was.

#include "SE_EditSoundLevelCmd.h"
#include "AS_CellIterator.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_EnvelopeDesc.h"
#include "SE_TestClips.h"
#include "UT_UndoRedoManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Everything a clip carries that the editor can change, as text.
std::string SE_Describe(const std::vector<AS_DopeSheetSoundCell>& cells, bool streamed)
{
    // Two lists count as equal here when this text is equal. The buffers themselves never appear
    // in it, so a copied clip and its source read the same.
    std::string text = streamed ? "streamed" : "loaded";
    for (const AS_DopeSheetSoundCell& cell : cells) {
        const MMX_SoundBufferDesc& d = cell.GetSoundBuffer()->GetProperties();
        text += " [" + std::to_string(d.start) + "-" + std::to_string(d.stop) + " " + std::to_string(d.in) +
                "-" + std::to_string(d.out) + " x" + std::to_string(d.loopCount) + " v" +
                std::to_string(d.volume) + " e" + std::to_string(d.envelope.GetPoints().size());
        // The stop frame is exclusive, and a frame without a mouth code adds nothing to the text.
        for (long f = cell.GetStartFrame(); f < cell.GetStopFrame(); ++f) {
            int code = 0;
            UT_String name;
            if (cell.GetLipSyncInfo(f, code, name))
                text += " " + std::to_string(code);
        }
        text += "]";
    }
    return text;
}

class SoundEditCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        sound = AS_SoundLevel::BuildLevel(UT_String("Voice"), scene->GetNextLevelId());
        scene->AddLevel(sound);
        drawing = AS_VectorGraphicLevelObj::BuildLevel(UT_String("A"), scene->GetNextLevelId());
        scene->AddLevel(drawing);
        std::vector<AS_DopeSheetSoundCell> cells;
        // The clips cover frames 2 to 14 and 30 to 42. The gap leaves room for the undo test to
        // move the second one to 20 to 40 without touching the first.
        for (const long start : {2L, 30L}) {
            MMX_SoundBufferDesc desc;
            desc.start = static_cast<std::uint32_t>(start);
            desc.stop = static_cast<std::uint32_t>(start + 12);
            desc.out = 1.0f;
            cells.emplace_back(MMX_SoundBuffer::Create(SE_TestSound(1.0f), desc));
            cells.back().SetLipSyncInfo(start, 3, false);
        }
        sound->SetSoundCellList(cells);
        // Read back from the element rather than from the local list, so later comparisons start
        // from what the element really holds.
        before = SE_Describe(sound->GetCells(), sound->IsStreamed());
    }
    // The project is a member and dies after this call, so the current-project pointer has to be
    // cleared while the project still exists.
    void TearDown() override { CAnimationSetObj::MakeCurrent(nullptr); }

    // Builds a selection of a single cell. The composition order turns the level's id into its
    // timeline column, and the same cell becomes both the selection and the current position.
    AS_CellIterator At(const AS_DopeSheetLevelObj& level, int frame) const
    {
        AS_CellIterator cells(scene, scene->GetSPCompositionOrder());
        const AS_COVisIdx column =
            scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level.GetLevelId());
        cells.SetSelection(frame, column, frame, column);
        cells.SetCurrentPos(frame, column);
        return cells;
    }
    // Answers the editor once it is open.
    static void WhenOpen(std::function<void(QDialog&)> act)
    {
        // EditProperties blocks in the modal editor, so this has to be called before it. The zero
        // timer waits for an event loop and then fires inside the editor's own.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the editor is modal";
            act(*dialog);
            // An act that failed half-way must not leave the editor open.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                dialog->reject();
            }
        });
    }
    static void ClickOK(QDialog& dialog)
    {
        // The button is found by its text, and contains() also accepts a mnemonic such as "&OK".
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("OK"), Qt::CaseInsensitive)) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no OK button";
        // Without this the modal loop would keep running and the test would hang instead of
        // failing.
        dialog.reject();
    }
    std::string Now() const { return SE_Describe(sound->GetCells(), sound->IsStreamed()); }
    UT_UndoRedoManager& Undo() { return *project.GetUndoRedoManager(); }

    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_SoundLevel* sound = nullptr;
    AS_VectorGraphicLevelObj* drawing = nullptr;
    std::string before;
};

TEST_F(SoundEditCommand, accepting_without_a_change_records_one_step)
{
    SE_EditSoundLevelCmd command(&project, At(*sound, 3), scene->GetDopeSheetId());
    WhenOpen(ClickOK);
    ASSERT_TRUE(command.EditProperties(0x0080FF));
    EXPECT_EQ(SE_Describe(command.GetClips(), command.GetStreamed()), before) << "copies of the clips";
    // Equal text would also come from shared buffers. Differing pointers prove that editing the
    // command's clips cannot reach the element before the step is executed.
    EXPECT_NE(command.GetClips()[0].GetSoundBuffer(), sound->GetCells()[0].GetSoundBuffer());
    EXPECT_GT(command.GetSize(), 0u);
    // Executing hands the command's clips over to the element, which is why the text of the
    // command's clips has to be checked before this line.
    ASSERT_TRUE(Undo().ExecuteCommand(&command, UT_String("Edit Sound")));
    EXPECT_TRUE(command.GetClips().empty()) << "the element has the buffers now";
    EXPECT_EQ(Now(), before);
    // One undo has to empty the list. A second recorded step would still be there afterwards.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty()) << "exactly one step";
}

TEST_F(SoundEditCommand, undo_and_redo_swap_everything_the_editor_changed)
{
    SE_EditSoundLevelCmd command(&project, At(*sound, 3), scene->GetDopeSheetId());
    // The reference stays good for the whole test because the command outlives the dialog. Changes
    // made through it while the editor is open go into the command's own copies.
    std::vector<AS_DopeSheetSoundCell>& clips = command.GetClips();
    WhenOpen([&clips](QDialog& dialog) {
        // Through the form where it shows the value, else as the views would.
        auto* streamed = dialog.findChild<QCheckBox*>(QStringLiteral("streamed"));
        ASSERT_NE(streamed, nullptr);
        streamed->setChecked(true);
        MMX_SoundBufferDesc desc = clips[1].GetSoundBuffer()->GetProperties();
        desc.start = 20;
        desc.stop = 40;
        desc.in = 0.25f;
        desc.loopCount = 2;
        desc.volume = 3.0f;
        desc.envelope.AddPoint({0.5f, 0.5f, 0.25f});
        clips[1].GetSoundBuffer()->SetProperties(desc);
        // Frame 5 lies in the first clip, so its list of codes grows from "3" to "3 7".
        clips[0].SetLipSyncInfo(5, 7, false);
        ClickOK(dialog);
    });
    ASSERT_TRUE(command.EditProperties(0x0080FF));
    // Taken before execution, since the command gives its clips away there.
    const std::string edited = SE_Describe(command.GetClips(), command.GetStreamed());
    // Guards the rest of the test: if the edit had changed nothing, the comparisons after undo and
    // redo would pass without proving anything.
    EXPECT_NE(edited, before);
    ASSERT_TRUE(Undo().ExecuteCommand(&command, UT_String("Edit Sound")));
    EXPECT_EQ(Now(), edited);
    EXPECT_TRUE(sound->IsStreamed());
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(sound->IsStreamed());
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Now(), edited);
    // The second undo shows that redo put the old clips back into the step, so the swap can be
    // repeated.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Now(), before);
}

TEST_F(SoundEditCommand, cancel_leaves_the_element_untouched)
{
    {
        // The inner scope destroys the command before the element is compared, so its destructor
        // is covered as well.
        SE_EditSoundLevelCmd command(&project, At(*sound, 3), scene->GetDopeSheetId());
        std::vector<AS_DopeSheetSoundCell>& clips = command.GetClips();
        WhenOpen([&clips](QDialog& dialog) {
            // Cancel needs a real change to throw away. The mouth code is set on the command's
            // copy just before the dialog is rejected.
            clips[0].SetLipSyncInfo(5, 7, false);
            dialog.reject();
        });
        EXPECT_FALSE(command.EditProperties(0x0080FF));
    }
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());
}

TEST_F(SoundEditCommand, an_element_that_is_no_sound_opens_nothing_and_changes_nothing)
{
    SE_EditSoundLevelCmd command(&project, At(*drawing, 3), scene->GetDopeSheetId());
    // No answer is queued with WhenOpen, because no dialog is expected to wait for one.
    EXPECT_FALSE(command.EditProperties(0));
    // Without clips from an accepted edit, executing yields no undo step.
    EXPECT_EQ(command.Execute(), nullptr);
    EXPECT_EQ(Now(), before);
}

} // namespace
