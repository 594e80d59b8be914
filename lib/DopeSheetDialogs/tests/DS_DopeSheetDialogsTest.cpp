// The dope sheet's small dialogs, typed into as the user would: what OK
// refuses and what the dialogs hand back.

#include "AS_BitmapLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CAddLevelDlg.h"
#include "CCreateCellDialog.h"
#include "DS_AnnotationDlg.h"
#include "DS_CreateCycleDlg.h"
#include "DS_DialogFixture.h"
#include "DS_ExtendExposureDlg.h"
#include "DS_ImportImageDlg.h"
#include "GR_BitmapDrawingObj.h"
#include "UT_ComplexCommand.h"
#include "UT_FormatMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>

namespace {

using DopeSheetDialogs = DS_DialogFixture;

#ifdef CELVANE_UIC
// Built when CELVANE_UIC names the compiler. It is run once for each form whose name starts with
// DS_, and its error output is shown when it fails.
TEST(DopeSheetForms, every_form_compiles_with_the_interface_compiler)
{
    const QStringList forms = QDir(QStringLiteral(CELVANE_FORMS)).entryList({QStringLiteral("DS_*.ui")});
    // A wrong folder gives an empty list, and the loop below would then pass without checking
    // anything; the lower bound catches that.
    EXPECT_GE(forms.size(), 11);
    for (const QString& form : forms) {
        QProcess uic;
        uic.start(QStringLiteral(CELVANE_UIC), {QStringLiteral(CELVANE_FORMS "/") + form});
        // False also when the compiler cannot be started. The test ends there, since a process
        // that has not finished has no exit code to check.
        ASSERT_TRUE(uic.waitForFinished(30000)) << form.toStdString();
        EXPECT_EQ(uic.exitCode(), 0) << form.toStdString() << ": "
                                     << uic.readAllStandardError().toStdString();
    }
}
#endif

// One attempt to add an element: what is typed, whether the dialog knows the scene, and what must
// come of it.
struct NameCase
{
    const char* typed;
    int number;
    bool attached;
    const char* refusal; // none: accepted
    const char* kept;    // the field afterwards
};

// Each case types a name and a number and presses OK. A refusal shows one box and leaves the
// dialog open with the input in place; an accepted case shows none and closes it.
TEST_F(DopeSheetDialogs, adding_elements_refuses_what_it_must_in_order)
{
    // The name that the Bg cases collide with, in other letter case.
    m_scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String("BG"), m_scene->GetNextLevelId()));
    // The number is checked before the name: an empty name with 100 reports the limit, with 1 the
    // missing name. 99 is the highest number taken. Blanks at the end are dropped before the
    // checks, so "a" followed by two blanks is refused just as "a" is. The field itself swallows
    // the dot and the star, which leaves "ab", and that passes.
    const NameCase cases[] = {
        {"Walk", 1, true, nullptr, "Walk"},
        {"Walk cycle", 99, true, nullptr, "Walk cycle"},
        {"Walk  ", 1, true, nullptr, "Walk"},
        {"Walk", 100, true, "IDS_ELEMENT_FIELD_LIMIT", "Walk"},
        {"", 100, true, "IDS_ELEMENT_FIELD_LIMIT", ""},
        {"", 1, true, "IDS_ELEMENT_NAME_0", ""},
        {"Bg", 1, true, "IDS_RENAME_ELEMENT_ERROR", "Bg"},
        {"Bg", 1, false, nullptr, "Bg"},
        // The field refuses the blank typed first and stops at 20 characters.
        {" Run", 1, true, nullptr, "Run"},
        {"abcdefghijklmnopqrstuvwxyz", 1, true, nullptr, "abcdefghijklmnopqrst"},
        {"a.b", 1, true, nullptr, "ab"},
        {"a", 1, true, "IDS_INVALID_CHAR", "a"},
        {"a  ", 1, true, "IDS_INVALID_CHAR", "a"},
        {"a*b", 1, true, nullptr, "ab"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CAddLevelDlg dialog(nullptr);
        // Without a scene there are no names to compare with, so the same Bg is accepted.
        if (c.attached)
            dialog.Attach(m_scene);
        // Called just for the check inside Control, which fails the test for a control the form
        // lacks.
        for (const char* name : {"m_typeComboBox", "m_nameEdit", "m_numberEdit"})
            Control<QWidget>(dialog, name);
        dialog.SetName(UT_String());
        dialog.Show();
        TypeInto(Control<QLineEdit>(dialog, "m_nameEdit"), QString::fromUtf8(c.typed));
        TypeInto(Control<QSpinBox>(dialog, "m_numberEdit"), QString::number(c.number));
        PressOK(dialog);
        ExpectRefused(c.refusal);
        EXPECT_EQ(dialog.IsVisible(), c.refusal != nullptr);
        EXPECT_EQ(dialog.GetName().utf8(), c.kept);
        EXPECT_EQ(dialog.GetNumber(), c.number);
    }
}

// Values set from code must survive OK unchanged. No scene is attached, so the name is not
// compared with others.
TEST_F(DopeSheetDialogs, adding_elements_hands_back_kind_name_and_number)
{
    CAddLevelDlg dialog(nullptr);
    // Ends the test if the list is not as long as expected, since an index into it is set next.
    ASSERT_EQ(Control<QComboBox>(dialog, "m_typeComboBox")->count(), 8);
    dialog.SetType(3);
    dialog.SetName(UT_String("Peg"));
    dialog.SetNumber(4);
    dialog.Show();
    PressOK(dialog);
    ExpectRefused(nullptr);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.GetType(), 3);
    EXPECT_EQ(dialog.GetName().utf8(), "Peg");
    EXPECT_EQ(dialog.GetNumber(), 4);
}

// Ticking the box for all elements clears and disables the named box; unticking it must bring back
// both its tick and whether it can be used.
TEST_F(DopeSheetDialogs, inserting_cells_in_all_elements_restores_the_named_box_afterwards)
{
    struct Case
    {
        bool allowed, namedBefore;
    };
    // The fourth combination is left out, since a box that is not allowed cannot have been ticked.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.allowed << c.namedBefore);
        CCreateCellDialog dialog(c.allowed, nullptr);
        dialog.Show();
        auto* named = Control<QCheckBox>(dialog, "m_namedCheckBox");
        auto* all = Control<QCheckBox>(dialog, "m_inAllElementsCheckBox");
        Control<QGroupBox>(dialog, "m_buttonGroup1");
        ASSERT_TRUE(named && all);
        EXPECT_EQ(named->isChecked(), c.allowed);
        EXPECT_EQ(named->isEnabled(), c.allowed);
        EXPECT_FALSE(all->isChecked());
        EXPECT_TRUE(dialog.GetBefore());
        // The box starts ticked where it is allowed, so a click is needed just for the case that
        // wants it off.
        if (c.allowed && named->isChecked() != c.namedBefore)
            ClickBox(named);
        ClickBox(all);
        EXPECT_TRUE(dialog.GetInAllElements());
        EXPECT_FALSE(named->isChecked());
        EXPECT_FALSE(named->isEnabled());
        ClickBox(all);
        // The earlier tick comes back, not the starting one: in the second case the box was
        // cleared by hand and must stay clear.
        EXPECT_EQ(dialog.GetNamed(), c.allowed && c.namedBefore);
        EXPECT_EQ(named->isEnabled(), c.allowed);
    }
}

TEST_F(DopeSheetDialogs, inserting_cells_reads_count_and_place_as_typed)
{
    CCreateCellDialog dialog(true, nullptr);
    dialog.Show();
    EXPECT_EQ(dialog.GetNumber(), 1);
    ClickBox(Control<QRadioButton>(dialog, "m_afterButton"));
    EXPECT_FALSE(dialog.GetBefore());
    ClickBox(Control<QRadioButton>(dialog, "m_beforeButton"));
    EXPECT_TRUE(dialog.GetBefore()) << "the two buttons are one group";
    // Set from code while the dialog is shown, and read back after OK at the end.
    dialog.SetBefore(false);
    auto* count = Control<QSpinBox>(dialog, "m_numberEdit");
    // The digits 1, 2 and 0 are taken and the last 0 is dropped, which leaves 120.
    TypeInto(count, QStringLiteral("1200"));
    PressOK(dialog);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.GetNumber(), 120) << "the field takes no fourth digit";
    EXPECT_FALSE(dialog.GetBefore());
}

// Typing cannot pass the upper limit: of 1000 the first three digits are taken, and the fourth
// would exceed 100.
TEST_F(DopeSheetDialogs, a_cycle_repeats_two_to_a_hundred_times)
{
    struct Case
    {
        const char* typed;
        int cycle;
    };
    for (const Case c : {Case{"7", 7}, Case{"100", 100}, Case{"1000", 100}}) {
        DS_CreateCycleDlg dialog(nullptr);
        dialog.Show();
        // Checked again after a dialog was accepted with 7, so the last count must not carry over
        // to the next dialog.
        EXPECT_EQ(dialog.GetCycle(), 2);
        TypeInto(Control<QSpinBox>(dialog, "m_cycleEdit"), QString::fromUtf8(c.typed));
        PressOK(dialog);
        EXPECT_EQ(dialog.GetResult(), 1);
        EXPECT_EQ(dialog.GetCycle(), c.cycle) << c.typed;
    }
}

// The field keeps the text exactly as typed. Simplifying happens on the way out: runs of blanks,
// the line break and the tab each become one blank, and the ends are trimmed.
TEST_F(DopeSheetDialogs, an_annotation_comes_back_with_its_white_space_simplified)
{
    DS_AnnotationDlg dialog(nullptr);
    dialog.SetAnnotation(UT_String("old"));
    dialog.Show();
    auto* text = Control<QPlainTextEdit>(dialog, "m_annotationEdit");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("old"));
    TypeInto(text, QStringLiteral("  Walk   in"));
    // In this field Return breaks the line and Tab is inserted as a character; neither presses OK
    // nor moves the focus.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClicks(text, QStringLiteral("the  rain  "));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("  Walk   in\n\tthe  rain  "));
    PressOK(dialog);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.GetAnnotation().utf8(), "Walk in the rain");
}

// The exposure is at frame 9, so 9 itself is refused and 10 is the first frame accepted.
TEST_F(DopeSheetDialogs, extending_an_exposure_refuses_frames_not_after_its_own)
{
    struct Case
    {
        const char* typed;
        bool accepted;
    };
    for (const Case c : {Case{"9", false}, Case{"1", false}, Case{"10", true}, Case{"16000", true}}) {
        SCOPED_TRACE(c.typed);
        DS_ExtendExposureDlg dialog(9, nullptr);
        // A valid start value, so that a refusal can come just from what is typed.
        dialog.SetFrame(12);
        dialog.Show();
        TypeInto(Control<QSpinBox>(dialog, "m_frameEdit"), QString::fromUtf8(c.typed));
        PressOK(dialog);
        EXPECT_EQ(dialog.IsVisible(), !c.accepted);
        if (c.accepted) {
            ExpectRefused(nullptr);
            EXPECT_EQ(dialog.GetFrame(), QString::fromUtf8(c.typed).toInt());
        } else {
            // Checked by hand because ExpectRefused compares with the plain string, while this
            // message has a number filled in.
            ASSERT_EQ(m_boxes->boxes.size(), 1u);
            EXPECT_EQ(m_boxes->boxes.front().title.utf8(), Text("IDS_DS_ERROR"));
            // The message names the lowest frame allowed, 9 + 1 = 10.
            EXPECT_EQ(
                m_boxes->boxes.front().text.utf8(),
                UT_FormatMessage(UT_LoadString(UT_String("IDS_EXTEND_EXPOSURE"), "DS_Strings"), 10).utf8());
            // Without this the box would still be there for the next case, which would then count
            // two.
            m_boxes->boxes.clear();
        }
    }
}

// Gives the scene a bitmap level. The cell iterator points nowhere until Picture is called.
class ImageScaling : public DS_DialogFixture
{
protected:
    void SetUp() override
    {
        // The base makes the scene that the level is added to, so it has to run first.
        DS_DialogFixture::SetUp();
        m_level = AS_BitmapLevelObj::BuildLevel(UT_String("Paint"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_level);
    }
    // A drawing of that size at frame 0, the current cell.
    void Picture(int width, int height)
    {
        // A further call puts a new drawing into the same cell, so the dialog meets the latest
        // size.
        const DopeSheetDrawingId id = m_level->CreateDrawing();
        m_level->SetCellDrawingId(id, 0, 1);
        // The pixels are left unset, as the tests depend on the size alone.
        auto* bitmap = new BM_ZQVBitmap(new BM_PixelMap<BM_PixelBgra32>(width, height));
        m_level->GetDrawing(id)->SetDrawingObj(new GR_BitmapDrawingObj(bitmap));
        const AS_COVisIdx row = m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                                       m_level->GetLevelId());
        m_cells = AS_CellIterator(m_scene, m_scene->GetSPCompositionOrder());
        m_cells.SetCurrentPos(0, row);
        m_cells.SetSelection(0, row, 0, row);
    }
    void Choose(DS_ImportImageDlg& dialog, int option)
    {
        // Options count from 0 and the buttons from 1: option 3 clicks radioButton4. The array is
        // a local so that its text lives through the lookup.
        const QByteArray name = "radioButton" + QByteArray::number(option + 1);
        ClickBox(Control<QRadioButton>(dialog, name.constData()));
    }

    AS_BitmapLevelObj* m_level = nullptr;
    AS_CellIterator m_cells;
};

// The texts are typed just for the options whose fields are open: dpi for 3, h and v for 4.
struct ScaleCase
{
    int option;
    int width, height;
    const char *dpi, *h, *v;
    double sx, sy; // 0.5: as it was
};

// Each case applies one option, checks both scales, then undoes it and checks that the former
// state is back.
TEST_F(ImageScaling, each_option_sets_both_scales_and_always_turns_proportions_off)
{
    // Option 2 compares proportions: 800 / 300 is twice 640 / 480, hence 2.0. Option 3 gives 720 /
    // 150 = 4.8, and 4.8 / 24 = 0.2. In option 4, 12 / 24 = 0.5 and 6 / 24 = 0.25; at 640x240 the
    // picture is half as high, so 6 is measured against 12 and gives 0.5. A 0 in one field takes
    // the scale of the other, and 0 in both, or a dpi of 0, keeps the old 0.5.
    const ScaleCase cases[] = {
        {1, 720, 100, "150.0", "24.0", "24.0", 1.0, 1.0}, {2, 640, 480, "150.0", "24.0", "24.0", 1.0, 1.0},
        {2, 800, 300, "150.0", "24.0", "24.0", 2.0, 2.0}, {3, 720, 100, "150", "24.0", "24.0", 0.2, 0.2},
        {3, 720, 100, "0", "24.0", "24.0", 0.5, 0.5},     {4, 640, 480, "150", "12", "6", 0.5, 0.25},
        {4, 640, 240, "150", "0", "6", 0.5, 0.5},         {4, 640, 480, "150", "6", "0", 0.25, 0.25},
        {4, 640, 480, "150", "0", "0", 0.5, 0.5},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.width << "x" << c.height);
        // The level is shared by all cases, so its state is set anew. Proportions start on, or
        // turning them off could not be seen.
        m_level->SetElementProportionalScaling(true);
        m_level->SetElementScaleEW(0.5);
        m_level->SetElementScaleNS(0.5);
        Picture(c.width, c.height);
        DS_ImportImageDlg dialog(nullptr);
        dialog.Show();
        Choose(dialog, c.option);
        auto* dpi = Control<QLineEdit>(dialog, "m_dpiEdit");
        auto* h = Control<QLineEdit>(dialog, "m_hScaleEdit");
        auto* v = Control<QLineEdit>(dialog, "m_vScaleEdit");
        EXPECT_EQ(dpi->isEnabled(), c.option == 3);
        EXPECT_EQ(h->isEnabled(), c.option == 4);
        EXPECT_EQ(v->isEnabled(), c.option == 4);
        if (c.option == 3)
            TypeInto(dpi, QString::fromUtf8(c.dpi));
        if (c.option == 4) {
            TypeInto(h, QString::fromUtf8(c.h));
            TypeInto(v, QString::fromUtf8(c.v));
        }
        PressOK(dialog);
        // The dialog is closed by now, but its settings can still be read. The caller owns the
        // command that comes back.
        std::unique_ptr<UT_ComplexCommand> undo(dialog.ExecuteWithCurrentSettings(m_cells));
        ASSERT_NE(undo, nullptr);
        EXPECT_FALSE(m_level->GetProportionalScaling());
        EXPECT_NEAR(m_level->GetPegStaticScaleEW(), c.sx, 1e-9);
        EXPECT_NEAR(m_level->GetPegStaticScaleNS(), c.sy, 1e-9);
        // Running the command restores the old values and returns another command, which is not
        // needed here and is deleted.
        delete undo->Execute();
        EXPECT_TRUE(m_level->GetProportionalScaling());
        EXPECT_NEAR(m_level->GetPegStaticScaleEW(), 0.5, 1e-9);
        EXPECT_NEAR(m_level->GetPegStaticScaleNS(), 0.5, 1e-9);
    }
}

// A null command means that nothing was touched, proportions included, unlike a dpi of 0, which
// keeps the scales but still returns a command.
TEST_F(ImageScaling, nothing_is_changed_as_it_is_or_without_a_usable_bitmap)
{
    DS_ImportImageDlg dialog(nullptr);
    dialog.Show();
    EXPECT_EQ(Control<QLineEdit>(dialog, "m_dpiEdit")->text(), QStringLiteral("150.0"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "m_hScaleEdit")->text(), QStringLiteral("24.0"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "m_vScaleEdit")->text(), QStringLiteral("24.0"));
    m_level->SetElementProportionalScaling(true);
    Choose(dialog, 1);
    EXPECT_EQ(dialog.ExecuteWithCurrentSettings(m_cells), nullptr) << "no element at the current cell";
    // A bitmap without width or height has no proportions to work from, so it is passed over.
    Picture(0, 0);
    EXPECT_EQ(dialog.ExecuteWithCurrentSettings(m_cells), nullptr);
    // A usable picture this time, so the null below comes from option 0 and not from the bitmap.
    Picture(64, 48);
    Choose(dialog, 0);
    EXPECT_EQ(dialog.ExecuteWithCurrentSettings(m_cells), nullptr);
    EXPECT_TRUE(m_level->GetProportionalScaling());
}

} // namespace
