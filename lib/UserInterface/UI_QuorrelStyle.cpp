/*
 * Overrides single drawing steps of the Fusion style and hands the rest to QProxyStyle.
 * drawPrimitive and drawControl single out the main window's tab bar by its class name, and the
 * label then goes through DrawMainWindowTabLabel. drawComplexControl composes tool buttons from an
 * arrow and a label, unless the widget asks for the native look through its property. A null
 * widget is allowed in these methods and never matches the tab bar.
 */
#include "UI_QuorrelStyle.h"

#include "RM_Image.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

QSize UI_QuorrelStyle::ms_checkBoxSizeHint(0, 0);

UI_QuorrelStyle::UI_QuorrelStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

QSize& UI_QuorrelStyle::CheckBoxSizeHint()
{
    static bool measured = false;
    if (!measured) {
        // Measuring needs a real widget, so the first call must come after the QApplication
        // exists. The result is handed out by reference, so a caller that changes it changes it
        // for all.
        QCheckBox checkBox;
        ms_checkBoxSizeHint = checkBox.sizeHint();
        measured = true;
    }
    return ms_checkBoxSizeHint;
}

int UI_QuorrelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    if (hint == SH_Menu_SloppySubMenus && widget && widget->inherits("QMenu"))
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UI_QuorrelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element == PE_FrameTabBarBase && widget && widget->inherits(kMainWindowTabBarClass) &&
        qstyleoption_cast<const QStyleOptionTabBarBase*>(option)) {
        const QRect area = widget->rect().adjusted(1, 0, -1, 0);
        const QPixmap background = RM_LoadPixmap("MacTabBarBG.png");
        // The base style is not asked in either case: without the image the bar's base stays
        // unpainted.
        if (!background.isNull())
            painter->fillRect(area, QBrush(background));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void UI_QuorrelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == CE_TabBarTabLabel && widget && widget->inherits(kMainWindowTabBarClass)) {
        // An option of another type falls through to the base style below.
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            DrawMainWindowTabLabel(*tab, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// The common style's tab label, with the text aligned left and starting
// further right.
void UI_QuorrelStyle::DrawMainWindowTabLabel(const QStyleOptionTab& option, QPainter* painter,
                                             const QWidget* widget) const
{
    QStyleOptionTab tab(option);
    QRect area = tab.rect;
    const bool east = tab.shape == QTabBar::RoundedEast || tab.shape == QTabBar::TriangularEast;
    const bool west = tab.shape == QTabBar::RoundedWest || tab.shape == QTabBar::TriangularWest;
    if (east || west) {
        painter->save();
        if (east) {
            painter->translate(area.width(), area.top());
            painter->rotate(90);
        } else {
            painter->translate(0, area.top() + area.height());
            painter->rotate(-90);
        }
        // In the rotated painter the text runs along the tab's height, so the sides are swapped: a
        // tab 30 wide and 120 high gives an area of 120 x 30.
        area = QRect(0, 0, area.height(), area.width());
    }

    const int shiftH = pixelMetric(PM_TabBarTabShiftHorizontal, &tab, widget);
    const int shiftV = pixelMetric(PM_TabBarTabShiftVertical, &tab, widget);
    area.setRight(area.right() + shiftH);
    area.setBottom(area.bottom() + shiftV);
    // A selected tab gets its original area back. With a vertical shift of 2 the other tabs keep
    // an area 2 pixels taller, so their centred text sits 1 pixel lower.
    if (tab.state & State_Selected) {
        area.setRight(area.right() - shiftH);
        area.setBottom(area.bottom() - shiftV);
    }

    int alignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    // When the style hides shortcut underlines, the mnemonic marker must still be processed, or
    // the ampersand would show in the text.
    if (!styleHint(SH_UnderlineShortcut, &tab, widget))
        alignment |= Qt::TextHideMnemonic;
    area.setLeft(area.left() + kTabTextIndent);

    if (!tab.icon.isNull()) {
        QSize iconSize = tab.iconSize;
        if (!iconSize.isValid()) {
            const int extent = pixelMetric(PM_SmallIconSize, &tab, widget);
            iconSize = QSize(extent, extent);
        }
        const QIcon::Mode mode = (tab.state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = tab.icon.pixmap(iconSize, painter->device()->devicePixelRatio(), mode);
        // The height is taken in logical pixels: a pixmap 32 pixels high at a device ratio of 2
        // counts as 16 and is drawn 8 above the centre.
        const int pixmapHeight = qRound(pixmap.deviceIndependentSize().height());
        painter->drawPixmap(area.left() + 6, area.center().y() - pixmapHeight / 2, pixmap);
        area.setLeft(area.left() + iconSize.width() + 4);
    }

    drawItemText(painter, area, alignment, tab.palette, tab.state & State_Enabled, tab.text,
                 QPalette::WindowText);
    // The rotation has to be undone before the focus frame, which is computed from the unrotated
    // tab.rect.
    if (east || west)
        painter->restore();

    if (tab.state & State_HasFocus) {
        const int offset = 1 + pixelMetric(PM_DefaultFrameWidth, &tab, widget);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(tab);
        // This leaves an equal margin left and right. For a tab at 0 that is 100 wide, with a
        // frame width of 1, offset is 2, and the frame starts at 3 with a width of 94, leaving 3
        // pixels on both sides.
        focus.rect =
            QRect(tab.rect.left() + 1 + offset, tab.rect.top() + offset,
                  (tab.rect.right() - 1) - tab.rect.left() - 2 * offset, tab.rect.height() - 2 * offset);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

void UI_QuorrelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ToolButton) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The dynamic property lets a single widget opt out; a widget without it yields false and is
    // drawn flat.
    if (widget && widget->property(kKeepNativeStyleProperty).toBool()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!button)
        return;

    // Flat: no bevel, panel or focus frame, pressed or not.
    const QRect buttonArea = subControlRect(CC_ToolButton, button, SC_ToolButton, widget);
    const QRect menuArea = subControlRect(CC_ToolButton, button, SC_ToolButtonMenu, widget);
    // The arrow appears only if the option lists the menu part among the parts to draw.
    if (button->subControls & SC_ToolButtonMenu) {
        QStyleOption arrow(*button);
        arrow.rect = menuArea;
        drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    QStyleOptionToolButton label(*button);
    const int frame = pixelMetric(PM_DefaultFrameWidth, button, widget);
    label.rect = buttonArea.adjusted(frame, frame, -frame, -frame);
    // With the Arrow feature set, the label would show an arrow in place of the button's icon. The
    // change is made on a copy, as the option passed in is const.
    label.features &= ~QStyleOptionToolButton::Arrow;
    drawControl(CE_ToolButtonLabel, &label, painter, widget);
}
