// The Flash exporter's settings: stored entries and their limits, the three
// settings choices, the compression question of the export dialog, the
// settings dialog offscreen (the slider and the text field follow each other,
// OK and Cancel), and the size report text with its indents, cut names and
// padded sizes.

#include "EX_FlashExporter.h"
#include "EX_FlashSettingsDialog.h"
#include "FL_SizeReporter.h"
#include "PR_Preferences.h"
#include "PR_TestStore.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads an entry of the "Export" group, with -999 standing for an entry that is not there. That
// keeps "never stored" apart from a stored 0, so no test may store -999 itself.
int Stored(const char* entry)
{
    return PR_Preferences::GetInstance().LoadUserPref(UT_String("Export"), UT_String(entry), -999);
}

void Store(const char* entry, int value)
{
    PR_Preferences::GetInstance().StoreUserPref(UT_String("Export"), UT_String(entry), value);
}

// Finds the dialog by its object name among the visible top-level widgets. A null result means it
// is not on screen yet, which WhenShown takes as a reason to wait.
QDialog* ShownSettings()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top);
            dialog && dialog->isVisible() && dialog->objectName() == "FlashSettings")
            return dialog;
    return nullptr;
}

// Acts on the settings dialog once it shows, then presses OK or Cancel.
void WhenShown(std::function<void(QDialog&)> act, bool accept)
{
    // Has to be called before the code that opens the dialog: that call blocks in the dialog's own
    // event loop, and it is there that the timer fires. Both arguments are captured by copy
    // because WhenShown has returned by then.
    QTimer::singleShot(10, [act, accept] {
        QDialog* dialog = ShownSettings();
        if (!dialog) {
            // Not on screen yet, so the same action is armed for another 10 ms.
            WhenShown(act, accept);
            return;
        }
        // An empty function is allowed and leaves only the button press.
        if (act)
            act(*dialog);
        // Either call ends the dialog's event loop, which lets the blocked call in the test
        // return.
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

// The tests count on starting without Flash entries: the first expects the default quality, the
// second still reads -999 for FlashProtectMovie.
class FlashSettingsTest : public PR_TestStore
{
};

} // namespace

TEST_F(FlashSettingsTest, StoredSettingsLoadWithTheirDefaultsAndLimits)
{
    EX_FlashExporter exporter;
    // Both values differ from the defaults, so the checks below fail if LoadSettings leaves a
    // field alone when its entry is missing.
    exporter.protectMovie = true;
    exporter.jpegQuality = 3;
    exporter.LoadSettings();
    EXPECT_EQ(exporter.jpegQuality, 80) << "missing entry";
    EXPECT_FALSE(exporter.protectMovie || exporter.exportClip || exporter.exportPalette ||
                 exporter.compress || exporter.includePreloader);

    struct Case
    {
        int stored;
        int loaded;
    };
    // The quality is held to 0..100 on loading: 150 becomes 100 and -5 becomes 0, while the two
    // ends and a value between them pass unchanged.
    for (Case c : {Case{150, 100}, Case{-5, 0}, Case{55, 55}, Case{100, 100}, Case{0, 0}}) {
        Store("FlashJpegQuality", c.stored);
        exporter.LoadSettings();
        EXPECT_EQ(exporter.jpegQuality, c.loaded) << c.stored;
    }
    // Options are "not 0".
    Store("FlashProtectMovie", 7);
    Store("FlashClip", 1);
    Store("FlashPalette", 0);
    // A negative number is also "not 0" and has to switch the option on.
    Store("FlashCompression", -1);
    Store("IncludePreloader", 1);
    exporter.LoadSettings();
    EXPECT_TRUE(exporter.protectMovie);
    EXPECT_TRUE(exporter.exportClip);
    EXPECT_FALSE(exporter.exportPalette);
    EXPECT_TRUE(exporter.compress);
    EXPECT_TRUE(exporter.includePreloader);

    // Saving writes plain 0 or 1, not the number once read: the 7 and the -1 above both come back
    // as 1.
    exporter.SaveSettings();
    EXPECT_EQ(Stored("FlashProtectMovie"), 1);
    EXPECT_EQ(Stored("FlashCompression"), 1);
    EXPECT_EQ(Stored("FlashPalette"), 0);
}

TEST_F(FlashSettingsTest, TheThreeSettingsChoices)
{
    // None of these equals its default (80, off, off), so loading the stored values cannot be
    // mistaken for applying the defaults.
    Store("FlashJpegQuality", 33);
    Store("FlashCompression", 1);
    Store("FlashClip", 1);

    EX_FlashExporter exporter;
    ASSERT_TRUE(exporter.PrepareSettings(EX_ExporterBase::kStoredSettings, nullptr));
    EXPECT_EQ(exporter.jpegQuality, 33);
    EXPECT_TRUE(exporter.compress);
    // This entry was never set in the test, so any save would have replaced the -999 with 0 or 1.
    EXPECT_EQ(Stored("FlashProtectMovie"), -999) << "choice 1 stores nothing";

    // The defaults replace the fields and the stored entries alike: the quality goes from 33 to 80
    // in both places.
    ASSERT_TRUE(exporter.PrepareSettings(EX_ExporterBase::kDefaultSettings, nullptr));
    EXPECT_EQ(exporter.jpegQuality, 80);
    EXPECT_FALSE(exporter.compress || exporter.exportClip);
    EXPECT_EQ(Stored("FlashJpegQuality"), 80);
    EXPECT_EQ(Stored("FlashCompression"), 0);
    EXPECT_EQ(Stored("FlashClip"), 0);
    EXPECT_EQ(Stored("IncludePreloader"), 0);

    // Choice 2: the dialog, whose accepted values are stored.
    WhenShown(
        [](QDialog& dialog) {
            dialog.findChild<QCheckBox*>("m_chIncludePreloader")->setChecked(true);
            dialog.findChild<QSlider*>("m_slJpegQuality")->setValue(42);
        },
        true);
    // Blocks until the timer armed above has acted and accepted. The result is checked in the
    // exporter and in the store.
    ASSERT_TRUE(exporter.PrepareSettings(EX_ExporterBase::kAskSettings, nullptr));
    EXPECT_TRUE(exporter.includePreloader);
    EXPECT_EQ(Stored("IncludePreloader"), 1);
    EXPECT_EQ(Stored("FlashJpegQuality"), 42);

    // Cancelled: false, nothing stored.
    WhenShown([](QDialog& dialog) { dialog.findChild<QCheckBox*>("m_chProtect")->setChecked(true); }, false);
    // The box ticked before the cancel must leave no trace. The entry reads 0 and not -999 because
    // the earlier choices of this test have already written it, and 42 is left from the accepted
    // dialog.
    EXPECT_FALSE(exporter.PrepareSettings(EX_ExporterBase::kAskSettings, nullptr));
    EXPECT_EQ(Stored("FlashProtectMovie"), 0);
    EXPECT_EQ(Stored("FlashJpegQuality"), 42);
}

TEST_F(FlashSettingsTest, CompressionIsAskedOfTheStoredSettings)
{
    // Neither LoadSettings nor PrepareSettings is called here, so willCompress has to consult the
    // store by itself.
    EX_FlashExporter exporter;
    Store("FlashCompression", 1);
    // The defaults have compression off, whatever is stored. Asking goes by the stored entry, as
    // no dialog has run yet.
    EXPECT_FALSE(exporter.willCompress(EX_ExporterBase::kDefaultSettings));
    EXPECT_TRUE(exporter.willCompress(EX_ExporterBase::kStoredSettings));
    EXPECT_TRUE(exporter.willCompress(EX_ExporterBase::kAskSettings));
    // The same exporter must follow the changed entry and not repeat its earlier answer.
    Store("FlashCompression", 0);
    EXPECT_FALSE(exporter.willCompress(EX_ExporterBase::kStoredSettings));
}

TEST_F(FlashSettingsTest, TheDialogShowsTheValuesAndTheQualityFollowsBothWays)
{
    // The five options alternate between true and false, so swapping two neighbours on the way to
    // the getters would fail a check below.
    EX_FlashSettingsDialog dialog(65, true, false, true, false, true, nullptr);
    QDialog* shown = dialog.GetDialog();
    ASSERT_NE(shown, nullptr);
    auto* slider = shown->findChild<QSlider*>("m_slJpegQuality");
    auto* text = shown->findChild<QLineEdit*>("m_leJpegQuality");
    ASSERT_TRUE(slider && text);
    for (const char* name :
         {"m_chProtect", "m_chExportClip", "m_chExportPalette", "m_chCompress", "m_chIncludePreloader"})
        EXPECT_NE(shown->findChild<QCheckBox*>(name), nullptr) << name;
    EXPECT_EQ(slider->value(), 65);
    EXPECT_EQ(text->text(), "65");
    EXPECT_TRUE(dialog.GetProtectMovie());
    EXPECT_FALSE(dialog.GetExportClip());
    EXPECT_TRUE(dialog.GetExportPalette());
    EXPECT_FALSE(dialog.GetKompress());
    EXPECT_TRUE(dialog.GetIncludePreloader());

    shown->show();
    text->setFocus();
    // With the old text selected, the first key replaces "65"; otherwise the digits would be added
    // to it.
    text->selectAll();
    QTest::keyClicks(text, "55");
    EXPECT_EQ(slider->value(), 55);
    EXPECT_EQ(dialog.GetJpegQuality(), 55);
    // Letters are refused; a number past 100 stops the slider at its end,
    // which rewrites the text.
    QTest::keyClicks(text, "x");
    EXPECT_EQ(text->text(), "55");
    // The field holds "55", so this key makes 559. The slider stops at 100 and the text follows it
    // back.
    QTest::keyClicks(text, "9");
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(text->text(), "100");

    // The other direction: moving the slider rewrites the text, and the getter agrees.
    slider->setValue(12);
    EXPECT_EQ(text->text(), "12");
    EXPECT_EQ(dialog.GetJpegQuality(), 12);
    shown->hide();
}

TEST_F(FlashSettingsTest, OKCopiesTheDialogsValuesAndCancelKeepsTheExportersOwn)
{
    EX_FlashExporter exporter;
    // Not the default 80, so the dialog can only show 70 if it is filled from the exporter's own
    // field.
    exporter.jpegQuality = 70;
    WhenShown(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("m_leJpegQuality")->text(), "70");
            dialog.findChild<QCheckBox*>("m_chCompress")->setChecked(true);
            dialog.findChild<QSlider*>("m_slJpegQuality")->setValue(20);
        },
        false);
    EXPECT_FALSE(exporter.RunCustomizationDialog(nullptr));
    EXPECT_EQ(exporter.jpegQuality, 70);
    EXPECT_FALSE(exporter.compress);

    // Only the box is touched this time. A quality of 70 after OK shows that the cancelled 20 was
    // not kept anywhere.
    WhenShown([](QDialog& dialog) { dialog.findChild<QCheckBox*>("m_chCompress")->setChecked(true); }, true);
    EXPECT_TRUE(exporter.RunCustomizationDialog(nullptr));
    EXPECT_TRUE(exporter.compress);
    EXPECT_EQ(exporter.jpegQuality, 70);
}

TEST(EX_FlashSizeReport, LinesAreIndentedCutAndPadded)
{
    FL_SizeReporter reporter(nullptr);
    // The second argument is the parent's id, and 0 puts an item at the top level. Children are
    // indented by four spaces in the report.
    unsigned const scene = reporter.AddItem(UT_String("Scene"), 0);
    unsigned const twelve = reporter.AddItem(UT_String("twelve chars"), scene);
    // Four spaces of indent and 29 units: 33 in all, cut to 32.
    unsigned const longName = reporter.AddItem(UT_String("abcdefghijklmnopqrstuvwxyzABC"), scene);
    // 28 units and the indent: exactly 32, kept whole.
    unsigned const exact = reporter.AddItem(UT_String("abcdefghijklmnopqrstuvwxyzAB"), scene);
    unsigned const big = reporter.AddItem(UT_String("big"), 0);
    // Sizes go in as bits and come out as bytes: 4096 / 8 = 512. The parent "Scene" has no bits of
    // its own and shows the same 512 as its child's total.
    reporter.ReportBits(twelve, 4096);
    // Nine digits fill the size column, so this line gets no padding. The product, 987654312,
    // still fits 32 unsigned bits.
    reporter.ReportBits(big, 123456789u * 8u);
    reporter.AddHeader(UT_String("header line"));

    UT_String report;
    EX_FlashExporter::AppendSizeReport(reporter, report);
    UT_String const other = reporter.GetItem(0).GetName();
    UT_String const columns = UT_LoadString(UT_String("IDS_XRV_FLASH_REPORT_HEADER"), "Localizable");
    // Getting the key back would mean that no heading text was found, and the comparison below
    // could still match.
    EXPECT_NE(columns, UT_String("IDS_XRV_FLASH_REPORT_HEADER"));
    UT_String const pad0(16, u' '); // 0 bytes: "0\n" is 2 long, eight pairs
    // Two spaces go in for each character that a size and its line end fall short of ten: "512\n"
    // has four, which gives 12 spaces. The cut name keeps 4 + 28 = 32 characters and then gains
    // three dots, losing only its "C". The header line ends in "\r\n", the item lines in "\n".
    UT_String const want = UT_String("header line\r\n") + columns + other + u'\t' + pad0 + UT_String("0\n") +
                           UT_String("Scene\t") + UT_String(12, u' ') + UT_String("512\n") +
                           UT_String("    twelve chars\t") + UT_String(12, u' ') + UT_String("512\n") +
                           UT_String("    abcdefghijklmnopqrstuvwxyzAB...\t") + pad0 + UT_String("0\n") +
                           UT_String("    abcdefghijklmnopqrstuvwxyzAB\t") + pad0 + UT_String("0\n") +
                           UT_String("big\t123456789\n");
    EXPECT_EQ(report.ToQString().toStdString(), want.ToQString().toStdString());
    // The run's own reporter keeps its order.
    EXPECT_FALSE(reporter.IsSorted());
    // Cutting happens in the report text only; the reporter's item keeps its full name.
    EXPECT_EQ(reporter.GetItem(longName).GetName(), UT_String("abcdefghijklmnopqrstuvwxyzABC"));
    (void)exact;
}
