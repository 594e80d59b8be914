/*
 * Drives a set of small widgets directly, without a running application around them: a test builds
 * the widget, feeds it clicks, key presses or hand-made drop events, then reads back its state.
 * Signals are watched with QSignalSpy objects that are connected before the action, so a count of
 * zero proves that nothing was emitted. Some tests touch process-wide singletons, namely the
 * colour picker and the action target list, and check that destroying the widget removes it from
 * them. Small subclasses stand in where a real drag, layout or menu handler would be needed.
 */
#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerCtrl.h"
#include "GUT_ActionTarget.h"
#include "GUT_ActionTargetList.h"
#include "GUT_DropDownButtonHandler.h"
#include "TUComboBox.h"
#include "UI_ColorLabel.h"
#include "UI_DragListBox.h"
#include "UI_DropDownMenu.h"
#include "UI_FileIconProvider.h"
#include "UI_HotKeyButton.h"
#include "UI_MultipleDirectionWidgetInterface.h"
#include "signalBlockerHelper.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(ColorLabel, shows_its_colour_outlined_over_its_whole_area)
{
    UI_ColorLabel label(nullptr, "swatch");
    // The spy is attached before SetColor, so the zero count below shows that setting the colour
    // from code is silent.
    QSignalSpy changed(&label, &UI_ColorLabel::ColorChanged);
    label.resize(20, 12);
    label.SetColor(QColor(10, 200, 30));
    EXPECT_EQ(label.GetColor(), QColor(10, 200, 30));
    EXPECT_EQ(changed.count(), 0);
    const QImage image = label.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 6), QColor(10, 200, 30));
    // The outline is checked at two opposite corners. In a 20 by 12 label the last pixel is (19,
    // 11), while (10, 6) lies well inside the fill.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 11), QColor(Qt::black));
}

TEST(ColorLabel, a_clicked_label_follows_the_colour_panel_until_destroyed)
{
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    // Held by pointer so the test can destroy the label while the picker singleton lives on.
    auto label = std::make_unique<UI_ColorLabel>(nullptr, "swatch");
    label->SetColor(QColor(1, 2, 3));
    QSignalSpy changed(label.get(), &UI_ColorLabel::ColorChanged);
    label->click();
    EXPECT_TRUE(label->IsPickerLinked());
    EXPECT_TRUE(picker.IsShown());
    const CM_Rgba shown = picker.GetColor().GetColor().GetColor(picker.GetColor().GetStyle());
    EXPECT_EQ(shown, CM_Rgba(1, 2, 3, 255));

    // Two edits are sent to show that the link survives the first one. The edits carry alpha 128,
    // yet the second signal reports QColor(60, 0, 0, 255): the label takes the red, green and blue
    // values and stays opaque.
    for (unsigned char red : {50, 60}) {
        CM_SingleVersionColor edit(UT_String(), CM_Color::kSolid, CM_ColorId_t(-1), false);
        edit.GetColor().AddColorMarker(edit.GetStyle(), CM_GradientData(0.0, CM_Rgba(red, 0, 0, 128), 0));
        picker.OnColorChange(edit);
    }
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QColor>(), QColor(60, 0, 0, 255));
    EXPECT_EQ(label->GetColor(), QColor(60, 0, 0));

    // The picker outlives the label, so the label's destructor has to hide it and clear its
    // listener. Otherwise the next colour change would go to a deleted object.
    label.reset();
    EXPECT_FALSE(picker.IsShown());
    EXPECT_EQ(picker.GetListener(), nullptr);
}

// A list whose drags all count as its own, as the toolkit reports them
// during a real drag.
class OwnDragList : public UI_DragListBox
{
public:
    OwnDragList() : UI_DragListBox(nullptr, "list")
    {
        for (const char* text : {"a", "b", "c", "d", "e"})
            addItem(QString::fromUtf8(text));
        // The height must leave free space under the five rows, because Drop uses the point (50,
        // 190) to mean below the last row.
        resize(100, 200);
        show();
    }

    // The list itself by default; a test points it at another object to imitate a foreign drag.
    QObject* source = this;

    // Drops the item at index source on the row (or below the rows for -1).
    bool Drop(int index, int row)
    {
        // The event borrows the mime data and does not own it, so the drag object has to stay
        // alive until dropEvent returns.
        UI_DragListBox::DragObject drag(index, this, "drag");
        const QPoint at = row >= 0 ? visualItemRect(item(row)).center() : QPoint(50, 190);
        QDropEvent event(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
        return event.isAccepted();
    }
    bool Enter(int index)
    {
        UI_DragListBox::DragObject drag(index, this, "drag");
        QDragEnterEvent event(QPoint(5, 5), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        dragEnterEvent(&event);
        return event.isAccepted();
    }

protected:
    // A hand-made event has no running drag behind it, so the source is supplied here instead of
    // being taken from the event.
    QObject* DragSourceOf(const QDropEvent*) const override { return source; }
};

// A target row means "insert before this row", so item 1 dropped on row 1 or row 2 would stay
// where it is, and so would item 4 dropped below the rows. Such drops are refused and emit
// nothing.
TEST(DragListBox, drops_report_moves_only_where_the_item_would_move)
{
    OwnDragList list;
    QSignalSpy moved(&list, &UI_DragListBox::ItemMoved);
    EXPECT_FALSE(list.Drop(1, 1)) << "onto itself";
    EXPECT_FALSE(list.Drop(1, 2)) << "onto the item just after it";
    EXPECT_FALSE(list.Drop(4, -1)) << "the last item below the rows";
    EXPECT_EQ(moved.count(), 0);
    EXPECT_TRUE(list.Drop(3, 0));
    EXPECT_TRUE(list.Drop(1, -1));
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0), (QList<QVariant>{3, 0}));
    // Below the rows is reported as the item count, 5, and not as the -1 used by the test helper.
    EXPECT_EQ(moved.at(1), (QList<QVariant>{1, 5}));
    // The drop marker has to be cleared after a drop; -1 means no row is marked.
    EXPECT_EQ(list.GetDropRow(), -1);
}

// The payload is the same in both Enter calls. The differing answer therefore comes from the drag
// source alone, and the drop handler must check it as well as the enter handler.
TEST(DragListBox, a_drag_from_another_list_is_refused)
{
    OwnDragList list;
    EXPECT_TRUE(list.Enter(0));
    UI_DragListBox other(nullptr, "other");
    list.source = &other;
    EXPECT_FALSE(list.Enter(0));
    EXPECT_FALSE(list.Drop(0, 3));
}

TEST(DragListBox, move_item_lands_before_the_target)
{
    OwnDragList list;
    // MoveItem takes the destination by reference: it goes in as an insertion point and comes back
    // as the item's final row. Moving row 2 before 5 first takes the item out, which shifts the
    // later rows up by one, so it lands on 4. Moving up from 4 to 1 needs no such correction.
    int dest = 5;
    list.MoveItem(2, dest);
    EXPECT_EQ(dest, 4);
    EXPECT_EQ(list.item(4)->text(), QStringLiteral("c"));
    EXPECT_EQ(list.currentRow(), 4);
    dest = 1;
    list.MoveItem(4, dest);
    EXPECT_EQ(dest, 1);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("c"));
}

TEST(DragListBox, the_payload_is_the_index_in_exactly_four_bytes)
{
    UI_DragListBox::DragObject drag(7, nullptr, "drag");
    int index = -1;
    EXPECT_TRUE(UI_DragListBox::DragObject::decode(drag.mimeData(), index));
    EXPECT_EQ(index, 7);
    QMimeData wrong;
    // Five bytes under the right type: canDecode looks at the type and accepts it, while decode
    // also insists on the length and refuses.
    wrong.setData(UI_DragListBox::DragObject::MIME_TYPE, QByteArray("12345"));
    EXPECT_TRUE(UI_DragListBox::DragObject::canDecode(&wrong));
    EXPECT_FALSE(UI_DragListBox::DragObject::decode(&wrong, index));
    EXPECT_EQ(UI_DragListBox::DragObject::MIME_TYPE, QStringLiteral("application/xrv.ui.draglistbox"));
}

class HotKeyButtonTest : public ::testing::Test
{
protected:
    HotKeyButtonTest()
    {
        m_window.resize(200, 100);
        m_other.move(0, 50);
        m_window.show();
        // Focus is given to widgets of the active window, so the window is shown and activated
        // before setFocus. The line edit starts with the focus so that the tests can see it being
        // handed back.
        QApplication::setActiveWindow(&m_window);
        m_other.setFocus();
    }

    // Declared before its two children, so it is built first and destroyed last. The children then
    // detach themselves from it and are not deleted a second time by their parent.
    QWidget m_window;
    UI_HotKeyButton m_button{&m_window, "hotKey"};
    QLineEdit m_other{&m_window};
};

TEST_F(HotKeyButtonTest, shift_is_dropped_from_keys_whose_character_includes_it)
{
    QSignalSpy changed(&m_button, &UI_HotKeyButton::valueChanged);
    // Checking the button starts recording and moves the keyboard focus to it.
    m_button.setChecked(true);
    EXPECT_EQ(QApplication::focusWidget(), &m_button);
    QTest::keyClick(&m_button, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(m_button.isChecked()) << "Shift alone records nothing";
    // An exclamation mark already implies Shift, so the stored sequence omits it. The letter S
    // below has no such implication and keeps Shift next to Ctrl.
    QTest::keyClick(&m_button, Qt::Key_Exclam, Qt::ShiftModifier);
    EXPECT_FALSE(m_button.isChecked());
    EXPECT_EQ(m_button.KeySequence(), QKeySequence(Qt::Key_Exclam));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &m_other) << "the focus goes back";

    m_button.setChecked(true);
    QTest::keyClick(&m_button, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_button.KeySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(m_button.text(), m_button.KeySequence().toString(QKeySequence::NativeText));
}

TEST_F(HotKeyButtonTest, losing_the_focus_ends_recording_without_change)
{
    m_button.SetKeySequence(QKeySequence(Qt::Key_F2));
    m_button.setChecked(true);
    // Moving the focus away acts as a cancel: the button is unchecked and the earlier F2 stays.
    m_other.setFocus();
    EXPECT_FALSE(m_button.isChecked());
    EXPECT_EQ(m_button.KeySequence(), QKeySequence(Qt::Key_F2));
    m_button.SetKeySequence(QKeySequence());
    EXPECT_EQ(m_button.text(), QStringLiteral("None"));
}

TEST(HotKeyButton, shift_keys_are_the_punctuation_and_digits)
{
    // The values probe the edges of the accepted ranges: 33 is in and 32 out, 64 in and 65 out, 91
    // in and 90 out, 96 in and 97 out, 126 in and 127 out.
    for (int key : {33, 49, 64, 91, 96, 123, 126, int(Qt::Key_Backtab)})
        EXPECT_TRUE(UI_HotKeyButton::IsShiftKey(key)) << key;
    for (int key : {32, 65, 90, 97, 127, int(Qt::Key_F1)})
        EXPECT_FALSE(UI_HotKeyButton::IsShiftKey(key)) << key;
}

TEST(TUComboBox, a_fixed_box_selects_its_text_but_ignores_typing)
{
    TUComboBox box(false, nullptr, "combo");
    box.addItem(QStringLiteral("Frames"));
    box.show();
    ASSERT_NE(box.lineEdit(), nullptr);
    QTest::keyClicks(box.lineEdit(), QStringLiteral("xyz"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Frames"));
    box.lineEdit()->selectAll();
    EXPECT_EQ(box.lineEdit()->selectedText(), QStringLiteral("Frames"));
    // The combo box takes ownership of the new editor. A plain QLineEdit starts out writable, so
    // the box has to make every replacement read-only again.
    box.setLineEdit(new QLineEdit);
    EXPECT_TRUE(box.lineEdit()->isReadOnly());

    TUComboBox editable(true, nullptr, "free");
    EXPECT_FALSE(editable.lineEdit()->isReadOnly());
}

class CountingLayoutPanel : public UI_MultipleDirectionWidgetInterface
{
public:
    CountingLayoutPanel() : UI_MultipleDirectionWidgetInterface(nullptr) {}
    void UpdateLayout() override { ++updates; }
    int updates = 0;
};

TEST(MultipleDirectionWidget, only_a_change_of_direction_or_showing_rebuilds)
{
    CountingLayoutPanel panel;
    // The panel already starts out vertical, so this call changes nothing and must not rebuild.
    panel.setLayoutDirection(UI_MultipleDirectionWidgetInterface::eVertical);
    EXPECT_EQ(panel.updates, 0);
    panel.setLayoutDirection(UI_MultipleDirectionWidgetInterface::eHorizontal);
    EXPECT_EQ(panel.updates, 1);
    // Showing rebuilds even though the direction is unchanged, which takes the count from 1 to 2.
    panel.show();
    EXPECT_EQ(panel.updates, 2);
}

TEST(SignalBlocker, restores_the_earlier_blocked_state)
{
    QObject object;
    // Blocking beforehand separates a guard that restores the old state from one that merely
    // unblocks at the end; the latter would fail the check after the first scope.
    object.blockSignals(true);
    {
        signalBlockerHelper<QObject> guard(&object);
        EXPECT_TRUE(object.signalsBlocked());
    }
    EXPECT_TRUE(object.signalsBlocked());
    object.blockSignals(false);
    {
        signalBlockerHelper<QObject> guard(&object);
        EXPECT_TRUE(object.signalsBlocked());
    }
    EXPECT_FALSE(object.signalsBlocked());
}

class MenuFiller : public GUT_DropDownButtonHandler
{
public:
    void PopulateDropDownMenu(eDropDownType, QWidget*) override { ++populated; }
    void OnDropDownMenuActivated(eDropDownType, int) override {}
    int populated = 0;
};

TEST(DropDownMenu, is_a_named_target_filled_by_its_handler)
{
    // Declared outside the inner block so that the handler outlives the menu holding its pointer.
    MenuFiller filler;
    {
        UI_DropDownMenu menu(nullptr, QStringLiteral("WorkspaceMenu"));
        GUT_ActionTarget target(std::string("WorkspaceMenu"));
        EXPECT_TRUE(GUT_ActionTargetList::GetInstance().ResolveTarget(target));
        menu.SetHandler(0, &filler);
        // Emitting the signal by hand triggers the filling without opening a popup.
        Q_EMIT menu.aboutToShow();
        EXPECT_EQ(filler.populated, 1);
    }
    // The menu is gone by now, so its name must no longer resolve; a leftover entry would refer to
    // a deleted menu.
    GUT_ActionTarget gone(std::string("WorkspaceMenu"));
    EXPECT_FALSE(GUT_ActionTargetList::GetInstance().ResolveTarget(gone));
}

TEST(FileIconProvider, gives_small_icons_and_a_link_shows_its_target)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const QString link = folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    UI_FileIconProvider provider;
    // Compared as images, because that compares the pixels and not the identity of two pixmaps.
    const QImage direct = provider.pixmap(QFileInfo(file)).toImage();
    EXPECT_FALSE(direct.isNull());
    EXPECT_LE(direct.width(), 16);
    EXPECT_EQ(provider.pixmap(QFileInfo(link)).toImage(), direct);
    EXPECT_FALSE(provider.webPagePixmap().isNull());
}

} // namespace
