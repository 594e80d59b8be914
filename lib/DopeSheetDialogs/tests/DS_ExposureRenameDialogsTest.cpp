// The exposure, rename and template-update dialogs, typed into as the user
// would.

#include "AS_TestTemplateLibrary.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CExposureDialog.h"
#include "CRenameCellDlg.h"
#include "CRenameDlg.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DS_DialogFixture.h"
#include "DS_ValidateDrawingsDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include <memory>

namespace {

using ExposureRenameDialogs = DS_DialogFixture;

// Every case builds its own dialog starting at 4, so a value kept from before can be told from a
// typed one and nothing carries over between cases. Typing 1234 ends as 123, because a fourth
// digit would take the value past 999, whereas 999 itself still fits.
TEST_F(ExposureRenameDialogs, an_exposure_stays_within_1_and_999_frames)
{
    struct Case
    {
        const char* typed;
        int frames;
    };
    // A refused 0 leaves the field empty, and an empty field its value as it was.
    for (const Case c : {Case{"12", 12}, Case{"999", 999}, Case{"1234", 123}, Case{"0", 4}}) {
        CExposureDialog dialog(nullptr);
        dialog.SetFrames(4);
        dialog.Show();
        EXPECT_EQ(dialog.GetFrames(), 4);
        TypeInto(Control<QSpinBox>(dialog, "m_framesEdit"), QString::fromUtf8(c.typed));
        PressOK(dialog);
        EXPECT_EQ(dialog.GetResult(), 1);
        EXPECT_EQ(dialog.GetFrames(), c.frames) << c.typed;
    }
}

// One row of the table below. The same steps run for every row, and kept is what the field must
// show after OK, whether the name was accepted or refused.
struct RenameCase
{
    bool element; // the element dialog, attached to the scene, else the drawing dialog
    const char* initial;
    const char* typed;
    const char* refusal; // none: accepted
    const char* kept;
};

TEST_F(ExposureRenameDialogs, both_rename_dialogs_refuse_what_their_rule_refuses)
{
    // BG gives the element rows a name to clash with, and Walk is the element being renamed. The
    // comparison ignores case: bg collides with BG, while walk is accepted, since the only match
    // is the element's own name.
    for (const char* name : {"BG", "Walk"})
        m_scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId()));
    // Dots, slashes and colons are dropped, so 1.5 ends as 15 and a/b:c as abc, and the 22 letters
    // of the long row are cut to the first 20. A space inside a name stays, those at the end go. A
    // single letter such as a or R is refused.
    const RenameCase cases[] = {
        {false, "1", "Head", nullptr, "Head"},
        {false, "1", "a b", nullptr, "a b"},
        {false, "1", "Head  ", nullptr, "Head"},
        {false, "1", "   ", "IDS_CELL_NAME_0", ""},
        {false, "1", "", "IDS_CELL_NAME_0", ""},
        {false, "1", "a", "IDS_INVALID_CHAR", "a"},
        {false, "1", "1.5", nullptr, "15"},
        {false, "1", "a/b:c", nullptr, "abc"},
        {false, "1", "abcdefghijklmnopqrstuv", nullptr, "abcdefghijklmnopqrst"},
        {true, "Walk", "walk", nullptr, "walk"},
        {true, "Walk", "bg", "IDS_RENAME_ELEMENT_ERROR", "bg"},
        {true, "Walk", "Bg ", "IDS_RENAME_ELEMENT_ERROR", "Bg"},
        {true, "Walk", "Run", nullptr, "Run"},
        {true, "Walk", "  ", "IDS_CELL_NAME_0", ""},
        {true, "Walk", "R", "IDS_INVALID_CHAR", "R"},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Held through the common base, so that one set of steps below can drive either dialog.
        std::unique_ptr<UI_DialogController> dialog;
        if (c.element) {
            UT_String title("Rename");
            auto rename = std::make_unique<CRenameDlg>(title, nullptr);
            rename->Attach(m_scene);
            rename->SetName(UT_String(c.initial));
            dialog = std::move(rename);
        } else {
            auto rename = std::make_unique<CRenameCellDlg>(true, nullptr);
            rename->SetName(UT_String(c.initial));
            dialog = std::move(rename);
        }
        dialog->Show();
        auto* field = Control<QLineEdit>(*dialog, "m_nameEdit");
        ASSERT_NE(field, nullptr);
        // The old name must come up wholly selected, so that the user's first key replaces it
        // instead of adding to it.
        EXPECT_EQ(field->selectedText(), QString::fromUtf8(c.initial));
        TypeInto(field, QString::fromUtf8(c.typed));
        PressOK(*dialog);
        ExpectRefused(c.refusal);
        // A refusal leaves the dialog open for another try; an accepted name closes it.
        EXPECT_EQ(dialog->IsVisible(), c.refusal != nullptr);
        // Read after OK, so the trimming shows even on a refusal: three spaces leave an empty
        // field, and "Bg " is refused as Bg.
        EXPECT_EQ(field->text().toStdString(), c.kept);
    }
}

// None of these dialogs is shown, so their titles and labels have to be set by the constructor.
// The drawing dialog is compared by inequality, which proves that the flag changes the texts
// without fixing its own wording here.
TEST_F(ExposureRenameDialogs, an_image_is_renamed_under_its_own_title_and_label)
{
    UT_String title("Rename Walk");
    CRenameDlg element(title, nullptr);
    EXPECT_EQ(element.GetDialog()->windowTitle(), QStringLiteral("Rename Walk"));
    CRenameCellDlg drawing(true, nullptr);
    CRenameCellDlg image(false, nullptr);
    EXPECT_NE(drawing.GetDialog()->windowTitle().toStdString(), Text("IDS_DS_RENAME_IMAGE_NO_DOT"));
    EXPECT_EQ(image.GetDialog()->windowTitle().toStdString(), Text("IDS_DS_RENAME_IMAGE_NO_DOT"));
    EXPECT_EQ(Control<QLabel>(image, "m_nameLabel")->text().toStdString(), Text("IDS_DS_IMAGE_NAME"));
    EXPECT_NE(Control<QLabel>(drawing, "m_nameLabel")->text().toStdString(), Text("IDS_DS_IMAGE_NAME"));
}

// Sets up one library template, Characters/Walk, now at version 102. An entry listed from 101 is
// therefore behind the library and counts as modified there, while one listed from 102 is up to
// date.
class TemplateUpdate : public DS_DialogFixture
{
protected:
    void SetUp() override
    {
        DS_DialogFixture::SetUp();
        TB_Node* folder = m_library.Folder(UT_Id(1), u"Characters");
        m_walk = m_library.Item(UT_Id(10), u"Walk", 3, m_project.GetMediaManager(), folder);
        m_walk->version = UT_Id(102);
    }
    // An entry of the template Walk, listed from version 101 or 102.
    void Add(int drawing, const char* name, int version, bool modified, bool isNew)
    {
        // The last argument is the same for all entries, so rows differ through their version and
        // the two flags alone.
        m_list.AddInfo(DD_DrawingUpdateInfo(AS_CommonLevelId(7), DopeSheetDrawingId(drawing), UT_Id(10),
                                            UT_Id(version), UT_String(name), UT_String(name),
                                            UT_Id(500 + drawing), modified, isNew, true));
    }
    // Reads the flag back from the list, not from the dialog, so it shows what OK really wrote. An
    // unknown drawing fails the test as well as returning false, otherwise a check for false would
    // pass on a missing entry.
    bool Authorised(int drawing) const
    {
        for (auto it = m_list.Begin(); it != m_list.End(); ++it)
            if (it->GetDrawingId() == DopeSheetDrawingId(drawing))
                return it->IsAuthorised();
        ADD_FAILURE() << "no entry " << drawing;
        return false;
    }
    // Returns both column texts of every row and appends the tick states to ticks without clearing
    // it first, so callers pass an empty vector.
    static std::vector<std::array<QString, 2>> Rows(QTreeWidget* list, std::vector<bool>* ticks)
    {
        std::vector<std::array<QString, 2>> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows.push_back({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
            ticks->push_back(list->topLevelItem(i)->checkState(0) == Qt::Checked);
        }
        return rows;
    }

    AS_TestTemplateLibrary m_library;
    TB_TemplateNode* m_walk = nullptr;
    DD_DrawingUpdateInfoCol m_list;
};

// A row starts ticked unless its drawing was modified in the scene or is new. Accepting the
// defaults thus authorises 1 and 2, and leaves 3, 4 and 5 alone.
TEST_F(TemplateUpdate, the_list_marks_changes_and_ticks_only_drawings_untouched_on_both_sides)
{
    Add(1, "1", 102, false, false); // unchanged anywhere
    Add(2, "2", 101, false, false); // changed in the library
    Add(3, "3", 101, true, false);  // changed in both
    Add(4, "4", 102, true, false);  // changed in the scene
    Add(-1, "5", 102, false, true); // new in the library
    DS_ValidateDrawingsDlg dialog(m_list, nullptr);
    dialog.Show();
    auto* list = Control<QTreeWidget>(dialog, "m_listView");
    for (const char* name : {"m_clearAllButton", "m_selectAllButton", "m_updateColorsCheckBox"})
        Control<QWidget>(dialog, name);
    ASSERT_NE(list, nullptr);
    std::vector<bool> ticks;
    const auto rows = Rows(list, &ticks);
    const QString in = QStringLiteral(" in Characters/Walk");
    // The new drawing comes first although it was added last; the others keep their order. A mark
    // in the first column tells of a change in the scene, one in the second of a change in the
    // library, so entry 3, modified and still at 101, carries both.
    const std::vector<std::array<QString, 2>> expected = {
        {QStringLiteral("5"), QStringLiteral("5") + in + QStringLiteral(" (New)")},
        {QStringLiteral("1"), QStringLiteral("1") + in},
        {QStringLiteral("2"), QStringLiteral("2") + in + QStringLiteral(" (Modified)")},
        {QStringLiteral("3 (Modified)"), QStringLiteral("3") + in + QStringLiteral(" (Modified)")},
        {QStringLiteral("4 (Modified)"), QStringLiteral("4") + in},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, true, false, false}));

    // The user ticks the drawing changed in the scene and clears the first one.
    list->topLevelItem(4)->setCheckState(0, Qt::Checked);
    // Row 1 holds drawing 1, because the new drawing takes row 0.
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    PressOK(dialog);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(m_list.Count(), 5u);
    EXPECT_FALSE(Authorised(1));
    EXPECT_TRUE(Authorised(2));
    EXPECT_FALSE(Authorised(3));
    EXPECT_TRUE(Authorised(4));
    EXPECT_FALSE(Authorised(-1));
}

TEST_F(TemplateUpdate, select_all_and_clear_all_tick_every_row_and_cancel_authorises_nothing_new)
{
    Add(1, "1", 102, false, false);
    Add(3, "3", 101, true, false);
    // The order matters: the first pass authorises both entries, so the second proves that
    // clearing takes the authorisation back. It also leaves both unauthorised, which the cancelled
    // dialog below starts from.
    for (const char* button : {"m_selectAllButton", "m_clearAllButton"}) {
        SCOPED_TRACE(button);
        DS_ValidateDrawingsDlg dialog(m_list, nullptr);
        dialog.Show();
        QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
        auto* list = Control<QTreeWidget>(dialog, "m_listView");
        std::vector<bool> ticks;
        Rows(list, &ticks);
        const bool on = std::string(button) == "m_selectAllButton";
        EXPECT_EQ(ticks, (std::vector<bool>{on, on}));
        PressOK(dialog);
        EXPECT_EQ(Authorised(1), on);
        EXPECT_EQ(Authorised(3), on);
    }
    // Everything is ticked before Cancel, so an entry found authorised afterwards could only come
    // from ticks written without OK.
    DS_ValidateDrawingsDlg cancelled(m_list, nullptr);
    cancelled.Show();
    QTest::mouseClick(Control<QPushButton>(cancelled, "m_selectAllButton"), Qt::LeftButton);
    QTest::mouseClick(Control<UI_OKCancelButtons>(cancelled, "m_OKCancelButtons")->getCancelButton(),
                      Qt::LeftButton);
    EXPECT_EQ(cancelled.GetResult(), 0);
    EXPECT_FALSE(Authorised(1));
    EXPECT_FALSE(Authorised(3));
}

TEST_F(TemplateUpdate, an_empty_list_authorises_nothing)
{
    DS_ValidateDrawingsDlg dialog(m_list, nullptr);
    dialog.Show();
    EXPECT_EQ(Control<QTreeWidget>(dialog, "m_listView")->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.GetUpdateColor()) << "the form ticks the colours";
    // The box starts ticked, so this click clears it, and the false read after OK shows that the
    // user's choice is returned and not the starting value.
    ClickBox(Control<QCheckBox>(dialog, "m_updateColorsCheckBox"));
    PressOK(dialog);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_FALSE(dialog.GetUpdateColor());
    EXPECT_EQ(m_list.Count(), 0u);
}

} // namespace
