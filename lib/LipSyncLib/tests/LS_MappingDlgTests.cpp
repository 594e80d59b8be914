// The lip-sync mapping dialog: its defaults, names typed or emptied, the
// chosen element, and Cancel leaving the answers alone.

#include "LS_MouthImage.h"
#include "LipSyncMappingDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the dialog once it runs, then presses OK (or Cancel).
void LS_WhenMappingOpen(std::function<void(QDialog&)> act, bool ok)
{
    // Must be called before Exec: the timer is queued here and fires inside the dialog's own event
    // loop. Both arguments are captured by copy because this function has returned by then.
    QTimer::singleShot(0, [act, ok] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // A failed ASSERT inside act leaves act alone, so a button is still pressed and Exec can
        // return.
        act(*dialog);
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text().contains(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"),
                                        Qt::CaseInsensitive)) {
                // Returning at once keeps the loop off the other buttons after the click has
                // closed the dialog.
                button->click();
                return;
            }
        ADD_FAILURE() << "no button";
        // Closes the dialog all the same, since Exec would otherwise block the test run for good.
        dialog->reject();
    });
}

std::vector<std::string> LS_Names(const std::vector<UT_String>& names)
{
    std::vector<std::string> out;
    for (const UT_String& name : names)
        out.push_back(name.utf8());
    return out;
}

const UT_String kSound("Voice");
const std::vector<UT_String> kElements{UT_String("Mouth"), UT_String("Face")};

TEST(LipSyncMappingDialog, accepting_the_defaults_maps_every_mouth_to_its_letter)
{
    // Both answers start with values the dialog must replace: 7 lies beyond the two elements, and
    // "old" must not survive among the eight names.
    unsigned long selected = 7;
    std::vector<UT_String> mapping{UT_String("old")};
    LipSyncMappingDlg dialog(kSound, kElements, selected, mapping, nullptr);
    ASSERT_NE(dialog.GetDialog(), nullptr);
    LS_WhenMappingOpen(
        [](QDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("m_soundEdit"))->text(),
                      QStringLiteral("Voice"));
            auto* box = d.findChild<QComboBox*>(QStringLiteral("m_destinationComboBox"));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->count(), 2);
            EXPECT_EQ(box->currentText(), QStringLiteral("Mouth"));
            for (const char* name : {"m_aPixmapLabel", "m_xPixmapLabel"}) {
                auto* label = d.findChild<QLabel*>(QString::fromLatin1(name));
                ASSERT_NE(label, nullptr);
                EXPECT_FALSE(label->pixmap().isNull()) << name;
            }
        },
        true);
    EXPECT_EQ(dialog.Exec(), 1);
    EXPECT_EQ(selected, 0u);
    // The answer is ordered by mouth, A to G and then X, so X is at index 7.
    EXPECT_EQ(LS_Names(mapping), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "X"}));
}

TEST(LipSyncMappingDialog, typed_and_empty_names_and_the_chosen_element_are_answered)
{
    unsigned long selected = 0;
    std::vector<UT_String> mapping;
    LipSyncMappingDlg dialog(kSound, kElements, selected, mapping, nullptr);
    LS_WhenMappingOpen(
        [](QDialog& d) {
            // The edits touch the first, third and last names and leave the others at their
            // letters, so a name answered in the wrong place would show.
            d.findChild<QComboBox*>(QStringLiteral("m_destinationComboBox"))->setCurrentIndex(1);
            d.findChild<QLineEdit*>(QStringLiteral("m_aEdit"))->setText(QStringLiteral("open wide"));
            d.findChild<QLineEdit*>(QStringLiteral("m_cEdit"))->clear();
            d.findChild<QLineEdit*>(QStringLiteral("m_xEdit"))->setText(QStringLiteral("rest"));
        },
        true);
    EXPECT_EQ(dialog.Exec(), 1);
    EXPECT_EQ(selected, 1u);
    // An emptied name stays in the list as an empty string. The list keeps its eight entries, and
    // the names after it keep their places.
    EXPECT_EQ(LS_Names(mapping),
              (std::vector<std::string>{"open wide", "B", "", "D", "E", "F", "G", "rest"}));
}

TEST(LipSyncMappingDialog, cancel_leaves_the_answers_as_they_were)
{
    // The dialog is changed before Cancel is pressed, so the unchanged answers show that edits
    // reach them only through OK. Even the index 5, which fits neither element, must come back as
    // it was.
    unsigned long selected = 5;
    std::vector<UT_String> mapping{UT_String("keep")};
    LipSyncMappingDlg dialog(kSound, kElements, selected, mapping, nullptr);
    LS_WhenMappingOpen([](QDialog& d) { d.findChild<QLineEdit*>(QStringLiteral("m_bEdit"))->clear(); },
                       false);
    EXPECT_EQ(dialog.Exec(), 0);
    EXPECT_EQ(selected, 5u);
    EXPECT_EQ(LS_Names(mapping), (std::vector<std::string>{"keep"}));
}

TEST(LipSyncMappingDialog, every_mouth_has_a_picture)
{
    // The codes 1 to 8 are the same range the engine writes into the cells.
    for (int code = 1; code <= 8; ++code)
        for (const bool big : {false, true}) {
            const QPixmap image = LS_MouthImage(code, big);
            EXPECT_FALSE(image.isNull()) << code;
        }
    EXPECT_GT(LS_MouthImage(1, true).width(), LS_MouthImage(1, false).width());
}

} // namespace
