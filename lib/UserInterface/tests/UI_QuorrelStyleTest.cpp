/*
 * Draws single parts of the style into white images and judges them by their pixels. The fixture
 * prepares the style options for a tool button or a tab label, and the helpers tell whether and
 * where anything was painted. Where the style should leave the toolkit's behaviour alone, the
 * result is compared with that of its base style. No widget is shown; the widgets passed in matter
 * for their class, properties and size.
 */
#include "UI_QuorrelStyle.h"

#include "GUT_MainWindowTabBar.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// A new QImage has undefined content, so it is filled before use.
QImage Blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// An exact comparison with opaque white, so even a faint smoothed edge counts as painted.
bool IsBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// The first column from the left that holds a pixel other than white.
int FirstInkColumn(const QImage& image)
{
    // Columns form the outer loop, so the first hit is the leftmost one. A blank image gives -1.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}

class QuorrelStyle : public ::testing::Test
{
protected:
    // Paints the button into a 40 by 30 image with the given state and parts. The tests give the
    // button no text, so what is painted can only be its frame, background or menu arrow.
    QImage DrawToolButton(QToolButton& button, QStyle::State extra, QStyle::SubControls subControls)
    {
        QStyleOptionToolButton option;
        option.initFrom(&button);
        option.rect = QRect(0, 0, 40, 30);
        option.state |= QStyle::State_Raised | extra;
        option.subControls = subControls;
        option.activeSubControls = QStyle::SC_None;
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        QImage image = Blank(option.rect.size());
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
        return image;
    }

    // The style sees the class of the bar through the widget argument, so the same text and
    // rectangle can give different labels. Black text makes the ink stand out from the white
    // ground.
    QImage DrawTabLabel(const QWidget& bar, const QString& text)
    {
        QStyleOptionTab option;
        option.initFrom(&bar);
        option.rect = QRect(0, 0, 200, 24);
        option.text = text;
        option.shape = QTabBar::RoundedNorth;
        option.palette.setColor(QPalette::WindowText, Qt::black);
        QImage image = Blank(option.rect.size());
        QPainter painter(&image);
        style.drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, &bar);
        return image;
    }

    UI_QuorrelStyle style;
};

TEST_F(QuorrelStyle, tool_buttons_are_flat_unless_they_ask_for_the_native_look)
{
    QToolButton button;
    EXPECT_TRUE(IsBlank(DrawToolButton(button, {}, QStyle::SC_ToolButton)));
    // A pressed button looks just like one at rest, with no sunken frame.
    EXPECT_EQ(DrawToolButton(button, QStyle::State_Sunken, QStyle::SC_ToolButton),
              DrawToolButton(button, {}, QStyle::SC_ToolButton));

    button.setProperty(UI_QuorrelStyle::kKeepNativeStyleProperty, true);
    EXPECT_FALSE(IsBlank(DrawToolButton(button, {}, QStyle::SC_ToolButton)));
    // The value of the property counts, not its presence: false gives the flat look again, as when
    // it is unset.
    button.setProperty(UI_QuorrelStyle::kKeepNativeStyleProperty, false);
    EXPECT_TRUE(IsBlank(DrawToolButton(button, {}, QStyle::SC_ToolButton)));
}

TEST_F(QuorrelStyle, a_tool_button_with_a_menu_shows_the_arrow_in_its_menu_area_only)
{
    QToolButton button;
    const QImage image = DrawToolButton(button, {}, QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu);
    // Has to match the rectangle and parts used by DrawToolButton, or the menu area would be
    // worked out for another button.
    QStyleOptionToolButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, 40, 30);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    const QRect menu =
        style.subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &button);
    ASSERT_TRUE(menu.isValid());
    EXPECT_FALSE(IsBlank(image.copy(menu)));
    QImage outside = image;
    // Whitens the menu area; what remains must be blank. The unnamed painter ends with this
    // statement, before the image is read.
    QPainter(&outside).fillRect(menu, Qt::white);
    EXPECT_TRUE(IsBlank(outside));
}

TEST_F(QuorrelStyle, main_window_tab_labels_start_eight_pixels_in_and_other_tab_labels_are_unchanged)
{
    GUT_MainWindowTabBar mainBar;
    QTabBar otherBar;
    const QImage ours = DrawTabLabel(mainBar, "Library");
    const int inkStart = FirstInkColumn(ours);
    // The ink may start up to three columns after the indent, since a letter can have some blank
    // space on its left.
    EXPECT_GE(inkStart, UI_QuorrelStyle::kTabTextIndent);
    EXPECT_LE(inkStart, UI_QuorrelStyle::kTabTextIndent + 3);

    const QImage native = DrawTabLabel(otherBar, "Library");
    // An ordinary tab bar does not get the indent, so its label starts more than 40 columns
    // further right.
    EXPECT_GT(FirstInkColumn(native), inkStart + 40);

    QStyleOptionTab option;
    option.initFrom(&otherBar);
    option.rect = QRect(0, 0, 200, 24);
    option.text = "Library";
    option.palette.setColor(QPalette::WindowText, Qt::black);
    QImage fusion = Blank(option.rect.size());
    QPainter painter(&fusion);
    // The same label drawn by the base style directly must match pixel for pixel. The shape is
    // left at its default, which is the RoundedNorth that DrawTabLabel sets.
    style.baseStyle()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, &otherBar);
    painter.end();
    EXPECT_EQ(native, fusion);
}

TEST_F(QuorrelStyle, the_main_window_tab_bar_base_is_tiled_with_its_picture_leaving_the_outer_columns)
{
    GUT_MainWindowTabBar mainBar;
    // Comes before initFrom, which copies the size of the widget into the option. With a width of
    // 60 the outer columns are 0 and 59.
    mainBar.resize(60, 20);
    QStyleOptionTabBarBase option;
    option.initFrom(&mainBar);
    QImage image = Blank(mainBar.size());
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_FrameTabBarBase, &option, &painter, &mainBar);
    painter.end();

    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(image.pixel(0, y), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(59, y), qRgb(255, 255, 255));
    }
    // One pixel in the middle stands for the tiled area.
    EXPECT_NE(image.pixel(30, 10), qRgb(255, 255, 255));
}

TEST_F(QuorrelStyle, sub_menus_stay_open_on_a_diagonal_move_only_for_menus)
{
    QMenu menu;
    QWidget other;
    EXPECT_EQ(style.styleHint(QStyle::SH_Menu_SloppySubMenus, nullptr, &menu), 1);
    // Another widget, or none at all, gets whatever the base style answers, so no fixed value is
    // expected here.
    EXPECT_EQ(style.styleHint(QStyle::SH_Menu_SloppySubMenus, nullptr, &other),
              style.baseStyle()->styleHint(QStyle::SH_Menu_SloppySubMenus, nullptr, &other));
    EXPECT_EQ(style.styleHint(QStyle::SH_Menu_SloppySubMenus, nullptr, nullptr),
              style.baseStyle()->styleHint(QStyle::SH_Menu_SloppySubMenus, nullptr, nullptr));
}

TEST_F(QuorrelStyle, the_check_box_size_is_measured_once)
{
    QSize& first = UI_QuorrelStyle::CheckBoxSizeHint();
    EXPECT_TRUE(first.isValid());
    EXPECT_GT(first.width(), 0);
    // The same address shows that each call returns one stored size, not a new measurement. It is
    // a reference that can be written to, so a change made by one caller would reach the others.
    EXPECT_EQ(&UI_QuorrelStyle::CheckBoxSizeHint(), &first);
    EXPECT_EQ(UI_QuorrelStyle::CheckBoxSizeHint(), first);
}
} // namespace
