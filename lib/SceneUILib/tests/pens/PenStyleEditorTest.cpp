// The pen editor loaded from its form over the test project's pens, with the
// brush pen current: slider drags and typed values as undo steps, adding,
// deleting and renaming pens, line-style mode, the list's row layout and the
// tip shape pop-up.
#include "../panels/SUI_PanelFixture.h"
#include "CPenSizeListBox.h"
#include "CPenStyleEditorDlg.h"
#include "CPenStyleList.h"
#include "DUI_PenStyleEditor.h"
#include "EditPenListCommand.h"
#include "GR_PenStyleManager.h"
#include "GR_PenStyleObservable.h"
#include "GR_ShapeBuilderList.h"
#include "GTL_BrushShapePreview.h"
#include "GTL_ShapeComboBox.h"
#include "GUT_LineEdit.h"
#include "PenStyleCommand.h"
#include "UI_WidgetFactory.h"
#include "UT_UndoRedoManager.h"

#include <QAbstractButton>
#include <QSlider>

namespace {

// Every test starts from the default pens in a freshly loaded panel, so none depends on edits made
// by another. The tests drive the real widgets and then compare the project's pen list, the
// globally current pen, what the widgets show and the undo stack, because one edit has to reach
// all of them. Rows of the list box and positions in the pen list are the same zero-based index.
// Edits go to the selected pen, so a test selects its row before it drags or types.
class PenEditor : public SUI_PanelFixture<CPenStyleEditorDlg>
{
protected:
    void SetUp() override
    {
        // The base goes first: it saves the units preferences and the beep hook that TearDown
        // writes back, and binds the global cell iterator to the scene.
        SUI_PanelFixture::SetUp();
        GR_GlobalPenStyleManager.InitPenStyles();
        // The pens must exist before Load, which hands the document to the panel; the row numbers
        // used by the tests count on these five.
        Pens().CreateDefaultPenStyles();
        // A failed ASSERT inside Load returns from Load alone. The wrapper stops SetUp too,
        // otherwise Find would go through a null m_panel.
        ASSERT_NO_FATAL_FAILURE(Load("forms/DUI_PenStyleEditor.ui"));
        m_box = Find<CPenSizeListBox>("penSizeListBox");
    }
    CPenStyleList& Pens() { return *m_scene.project.GetPenStyles(); }
    // Read through the global observable and not through the list, so a test can tell whether an
    // edit of the listed pen also reached the current one.
    CPenStyle& Current() { return *GR_GlobalPenStyleObservable.GetCurrentPenStyle(); }
    CPenStyle& Listed(int index) { return *Pens().GetPen(static_cast<unsigned>(index)); }
    void Select(int row)
    {
        m_box->setCurrentRow(row);
        // Lets events queued by the row change run before the caller checks anything.
        QApplication::processEvents();
    }
    // A drag of the slider through the values, let go at the last.
    static void Drag(QSlider* slider, std::initializer_list<int> values)
    {
        // While the slider is down its changes count as parts of one gesture; the release after
        // the loop ends it. Without this pair each value would look like a separate change.
        slider->setSliderDown(true);
        for (int value : values)
            slider->setValue(value);
        slider->setSliderDown(false);
    }
    // The ASSERT leaves only this helper, so a test carries on after a failed undo with that
    // failure recorded.
    void Undo() { ASSERT_TRUE(m_scene.Undo().Undo()); }

    // Borrowed from the panel's widget tree; not to be used once TearDown has destroyed the host.
    CPenSizeListBox* m_box = nullptr;
};

TEST_F(PenEditor, selecting_a_pen_makes_it_the_edited_and_current_pen)
{
    ASSERT_EQ(m_box->count(), 5);
    EXPECT_EQ(m_panel->GetCurrentPos(), 0);
    EXPECT_EQ(Current().GetMaximumSize(), 20u);
    Select(4);
    EXPECT_EQ(m_panel->GetCurrentPos(), 4);
    EXPECT_EQ(Current().GetMinimumSize(), 10u);
    EXPECT_EQ(Current().GetMaximumSize(), 25u);
    EXPECT_EQ(Current().GetShape(), CPenStyle::kOval45);
    EXPECT_EQ(Find<QLineEdit>("m_maxLineEdit")->text(), QStringLiteral("25"));
    EXPECT_EQ(Find<QSlider>("m_minSlider")->value(), 10);
    // The combo box index is the numeric shape code, so the order of its entries must follow the
    // enum.
    EXPECT_EQ(Find<GTL_ShapeComboBox>("shapeComboBox")->currentIndex(), int(CPenStyle::kOval45));
    // Selecting is not an edit and must leave the undo stack empty.
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PenEditor, a_slider_drag_is_one_step_that_undo_takes_back_whole)
{
    Select(2); // 3 to 12
    Drag(Find<QSlider>("m_maxSlider"), {14, 20, 26, 30});
    EXPECT_EQ(Listed(2).GetMaximumSize(), 30u);
    EXPECT_EQ(Current().GetMaximumSize(), 30u);
    // Four values between press and release, from 12 up to 30, make a single step.
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), UT_String("Change Pen"));
    // Dragging the minimum over the maximum takes the maximum along.
    Drag(Find<QSlider>("m_minSlider"), {40, 50});
    // The maximum stood at 30, so a minimum of 40 and then 50 pushes it up to the same value.
    EXPECT_EQ(Listed(2).GetMinimumSize(), 50u);
    EXPECT_EQ(Listed(2).GetMaximumSize(), 50u);
    EXPECT_EQ(UndoCount(), 2u);
    Undo();
    // The maximum that was carried along belongs to the same step: one undo brings back both 3 and
    // 30.
    EXPECT_EQ(Listed(2).GetMinimumSize(), 3u);
    EXPECT_EQ(Listed(2).GetMaximumSize(), 30u);
    Undo();
    EXPECT_EQ(Listed(2).GetMaximumSize(), 12u);
    EXPECT_EQ(Listed(2).GetMinimumSize(), 3u);
    EXPECT_EQ(Current().GetMaximumSize(), 12u);
    EXPECT_EQ(Find<QSlider>("m_maxSlider")->value(), 12);
    EXPECT_EQ(Find<QLineEdit>("m_maxLineEdit")->text(), QStringLiteral("12"));
}

TEST_F(PenEditor, typed_values_are_a_step_per_keystroke_and_keep_minimum_below_maximum)
{
    Select(2); // 3 to 12
    auto* maxField = Find<QLineEdit>("m_maxLineEdit");
    maxField->setFocus();
    maxField->selectAll();
    // With everything selected the first key replaces the 12, giving 3, and the second gives 30.
    // The 3 equals the minimum, so the minimum stays put.
    QTest::keyClicks(maxField, QStringLiteral("30"));
    EXPECT_EQ(Listed(2).GetMaximumSize(), 30u);
    EXPECT_EQ(UndoCount(), 2u) << "3, then 30";
    Undo();
    EXPECT_EQ(Listed(2).GetMaximumSize(), 3u);

    // Below the minimum: the minimum comes down with it; emptied: both 0.
    maxField->setText(QStringLiteral("2"));
    EXPECT_EQ(Listed(2).GetMinimumSize(), 2u);
    maxField->clear();
    EXPECT_EQ(Listed(2).GetMaximumSize(), 0u);
    EXPECT_EQ(Listed(2).GetMinimumSize(), 0u);
    Find<QLineEdit>("m_minLineEdit")->setText(QStringLiteral("40"));
    EXPECT_EQ(Listed(2).GetMinimumSize(), 40u);
    EXPECT_EQ(Listed(2).GetMaximumSize(), 40u);
    // The validators hold typed text to 0-1000 and 0-10.
    EXPECT_NE(maxField->validator(), nullptr);
    int at = 0;
    QString tooMuch = QStringLiteral("1001");
    // The validator is asked directly because setText does not hold text to it. Only Acceptable is
    // ruled out, as a validator may also call such text Intermediate.
    EXPECT_NE(maxField->validator()->validate(tooMuch, at), QValidator::Acceptable);
    QString smooth = QStringLiteral("11");
    EXPECT_NE(Find<QLineEdit>("m_smoothLineEdit")->validator()->validate(smooth, at), QValidator::Acceptable);
    Find<QLineEdit>("m_smoothLineEdit")->setText(QStringLiteral("7"));
    EXPECT_EQ(Listed(2).GetSmoothing(), 7u);
}

TEST_F(PenEditor, a_new_pen_takes_a_free_name_and_undo_removes_it)
{
    Select(1);
    auto* add = Find<QAbstractButton>("addButton");
    add->click();
    ASSERT_EQ(Pens().Size(), 6u);
    EXPECT_EQ(Listed(5).GetName(), UT_String("Pen"));
    EXPECT_EQ(Listed(5).GetMaximumSize(), 5u) << "the current pen's values";
    EXPECT_EQ(m_box->count(), 6);
    EXPECT_EQ(m_panel->GetCurrentPos(), 5);
    EXPECT_EQ(UndoLabel(), UT_String("New Pen"));
    // The first add has taken "Pen", so this one needs a number.
    add->click();
    // "Pen 2" is one of the project's first pens.
    EXPECT_EQ(Listed(6).GetName(), UT_String("Pen 6"));

    Undo();
    Undo();
    EXPECT_EQ(Pens().Size(), 5u);
    EXPECT_EQ(m_box->count(), 5);
    // The pen now at the removed one's place, the last here, is edited.
    EXPECT_EQ(m_panel->GetCurrentPos(), 4);
    EXPECT_EQ(Current().GetMaximumSize(), 25u);
}

TEST_F(PenEditor, deleting_and_undoing_puts_the_pen_back_in_its_place_and_never_empties_the_list)
{
    Select(2);
    auto* remove = Find<QAbstractButton>("removeButton");
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    ASSERT_EQ(Pens().Size(), 4u);
    // The pen that was at index 3 has moved up into the gap.
    EXPECT_EQ(Listed(2).GetMaximumSize(), 10u);
    EXPECT_EQ(UndoLabel(), UT_String("Delete Pen"));
    Undo();
    ASSERT_EQ(Pens().Size(), 5u);
    EXPECT_EQ(Listed(2).GetMaximumSize(), 12u);
    EXPECT_EQ(m_panel->GetCurrentPos(), 2);
    EXPECT_EQ(m_box->currentRow(), 2);
    EXPECT_EQ(Current().GetMaximumSize(), 12u);

    for (int i = 0; i < 4; ++i)
        remove->click();
    EXPECT_EQ(Pens().Size(), 1u);
    EXPECT_FALSE(remove->isEnabled());
    // Called directly to get past the disabled button: the handler itself must also refuse to
    // delete the last pen.
    m_panel->OnDeletePen();
    EXPECT_EQ(Pens().Size(), 1u);
}

TEST_F(PenEditor, renaming_in_place_refuses_a_taken_name_in_any_case)
{
    Select(1);
    const UT_String other = Listed(0).GetName();
    const UT_String own = Listed(1).GetName();
    m_box->StartEdit();
    GUT_LineEdit* field = m_box->GetRenameField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), own.ToQString());
    EXPECT_EQ(field->selectedText(), own.ToQString());
    // Upper case makes the text differ from the taken name in case alone, which must still count
    // as a duplicate.
    field->setText(other.ToQString().toUpper());
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(m_messages.boxes.size(), 1u);
    EXPECT_EQ(Listed(1).GetName(), own);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(m_box->GetEditedIndex(), 1) << "the rename starts again";
    EXPECT_EQ(field->text(), own.ToQString());

    // Its own name is accepted, one step.
    QTest::keyClick(field, Qt::Key_Return);
    // The pen being renamed is left out of the duplicate check, and an unchanged name still
    // records a step.
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), UT_String("Rename Pen"));
    EXPECT_EQ(m_box->GetEditedIndex(), -1);
    EXPECT_FALSE(field->isVisible());

    // Choosing another pen while renaming commits the typed name.
    m_box->StartEdit();
    field->setText(QStringLiteral("Inking"));
    Select(3);
    // The name goes to the pen whose rename was open, index 1, and not to the newly chosen index
    // 3.
    EXPECT_EQ(Listed(1).GetName(), UT_String("Inking"));
    EXPECT_EQ(m_panel->GetCurrentPos(), 3);
    EXPECT_EQ(Current().GetName(), UT_String(Listed(3).GetName()));
    Undo();
    EXPECT_EQ(Listed(1).GetName(), own);
}

TEST_F(PenEditor, in_line_style_mode_only_the_maximum_changes_and_without_undo)
{
    Select(2);
    OB_PenStyleUpdateData lineStyle;
    lineStyle.m_status = OB_PenStyleUpdateData::kSelectionSettingsFollow;
    // Value 0 with this status switches line-style mode on; the same update with 1, further down,
    // switches it off.
    lineStyle.m_value = 0;
    GR_GlobalPenStyleObservable.UpdateAllObserver(nullptr, lineStyle);
    EXPECT_TRUE(m_panel->IsLineStyleMode());
    for (const char* name : {"m_minLineEdit", "m_smoothLineEdit"})
        EXPECT_FALSE(Find<QLineEdit>(name)->isEnabled()) << name;
    for (const char* name : {"m_minSlider", "m_smoothSlider"})
        EXPECT_FALSE(Find<QSlider>(name)->isEnabled()) << name;
    EXPECT_FALSE(Find<GTL_ShapeComboBox>("shapeComboBox")->isEnabled());
    Find<QLineEdit>("m_maxLineEdit")->setText(QStringLiteral("40"));
    EXPECT_EQ(Current().GetMaximumSize(), 40u);
    // In this mode the size reaches the current pen without passing through an undoable command.
    EXPECT_EQ(UndoCount(), 0u);

    lineStyle.m_value = 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(nullptr, lineStyle);
    EXPECT_FALSE(m_panel->IsLineStyleMode());
    EXPECT_TRUE(Find<QSlider>("m_minSlider")->isEnabled());
    EXPECT_EQ(m_box->currentRow(), 2);
}

TEST_F(PenEditor, list_commands_outlive_their_editor)
{
    // The tabs window rebuilt: the editor is gone, the step still undoes.
    CPenStyle pen = Listed(0);
    pen.SetName(UT_String("Spare"));
    auto editor = std::make_unique<CPenStyleEditorDlg>(nullptr, "dummypenstyle");
    EditPenListCommand add(pen, &Pens(), editor.get(), EditPenListCommand::eAddPen, 1, AS_DopeSheetId());
    // Execute returns the command that reverses it, owned by the caller; a null result means there
    // is nothing to reverse.
    std::unique_ptr<UT_Command> reverse(add.Execute());
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(Listed(1).GetName(), UT_String("Spare"));
    // The reverse command is run after this, so it must not touch the editor that the first
    // command was given.
    editor.reset();
    std::unique_ptr<UT_Command> again(reverse->Execute());
    EXPECT_EQ(Pens().Size(), 5u);
    EXPECT_NE(again, nullptr);

    // A rename of a pen that is gone changes nothing and has no reverse.
    PenStyleCommand rename(pen, &Pens(), PenStyleCommand::eRenamePen, 9, AS_DopeSheetId(), 0);
    EXPECT_EQ(std::unique_ptr<UT_Command>(rename.Execute()), nullptr);
}

TEST_F(PenEditor, a_row_is_laid_out_in_its_columns)
{
    QRect name, minimum, maximum, smoothing, preview, brush, eraser;
    PenListBoxItem::GetRect(QRect(0, 0, 200, 15), name, minimum, maximum, smoothing, preview, brush, eraser);
    // Both corners are inclusive, so the preview is 30 by 29 and stands out 7 pixels above and
    // below the 15-pixel row. The three number columns are 25 wide and the two icon columns 15;
    // the name gets what is left, 113 to 165.
    EXPECT_EQ(preview, QRect(QPoint(4, -7), QPoint(33, 21)));
    EXPECT_EQ(minimum, QRect(QPoint(38, 0), QPoint(62, 14)));
    EXPECT_EQ(maximum, QRect(QPoint(63, 0), QPoint(87, 14)));
    EXPECT_EQ(smoothing, QRect(QPoint(88, 0), QPoint(112, 14)));
    EXPECT_EQ(name, QRect(QPoint(113, 0), QPoint(165, 14)));
    EXPECT_EQ(brush, QRect(QPoint(166, 0), QPoint(180, 14)));
    EXPECT_EQ(eraser, QRect(QPoint(181, 0), QPoint(195, 14)));
    EXPECT_EQ(m_box->visualItemRect(m_box->item(1)).height(), 16);
    EXPECT_EQ(m_box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(PenEditor, the_tip_shape_pop_up_shows_the_shapes_in_two_rows_in_code_order)
{
    auto* chooser = Find<GTL_ShapeComboBox>("shapeComboBox");
    EXPECT_EQ(chooser->size(), QSize(50, 50));
    PenShapeListWidget* shapes = chooser->GetShapeList();
    const GR_ShapeBuilderList* list = GR_ShapeBuilderList::Instance();
    const int n = int(std::distance(list->BeginShape(), list->EndShape()));
    ASSERT_EQ(shapes->count(), n);
    for (int i = 0; i < n; ++i) {
        auto* preview = qobject_cast<GTL_BrushShapePreview*>(shapes->itemWidget(shapes->item(i)));
        ASSERT_NE(preview, nullptr);
        // Position and shape code must agree, since choosing an entry sets the shape by its index.
        EXPECT_EQ(int(preview->GetShape()), i);
    }
    // Columns are 25 wide with two shapes in each: 8 shapes, for example, would give 4 * 25 + 10 =
    // 110 by 53.
    EXPECT_EQ(shapes->size(), QSize((n / 2) * 25 + 10, 25 * 2 + 3));
    chooser->setCurrentIndex(int(CPenStyle::kSquare));
    EXPECT_EQ(Current().GetShape(), CPenStyle::kSquare);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST(PenWindow, holds_the_editor_form_and_the_tabs_window_a_bare_one_without_it)
{
    SUI_RegisterWidgetClasses();
    DUI_PenStyleEditor window(nullptr, "PenStyleEditor");
    ASSERT_NE(window.GetEditor(), nullptr);
    EXPECT_EQ(window.GetEditor()->objectName(), QStringLiteral("CPenStyleEditorDlg"));
    EXPECT_NE(window.GetEditor()->findChild<CPenSizeListBox*>(QStringLiteral("penSizeListBox")), nullptr);
    // With the class unregistered the form cannot supply the editor, and MakeEditor falls back to
    // a plain one, recognisable by its object name.
    UI_WidgetFactory::UnregisterClass(QStringLiteral("CPenStyleEditorDlg"));
    std::unique_ptr<CPenStyleEditorDlg> bare(DUI_PenStyleEditor::MakeEditor(nullptr));
    // Registered again before the next ASSERT, because a failure there would return early and
    // leave later tests in this process without the class.
    SUI_RegisterWidgetClasses();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->objectName(), QStringLiteral("dummypenstyle"));
}

} // namespace
