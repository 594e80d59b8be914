#pragma once
// The widget style of the whole application: Fusion with flat tool buttons,
// the main window tab bar's own background and left-aligned tab labels, and
// sub-menus that stay open while the pointer moves towards them.

#include <QProxyStyle>

class QStyleOptionTab;

class UI_QuorrelStyle : public QProxyStyle
{
    Q_OBJECT
public:
    UI_QuorrelStyle();

    // Sizes the check-box areas of list items; measured once per run.
    static QSize& CheckBoxSizeHint();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // The tab bar that draws its own background and left-aligned labels.
    static constexpr const char* kMainWindowTabBarClass = "GUT_MainWindowTabBar";
    // A widget with this dynamic property set to true keeps the native look.
    static constexpr const char* kKeepNativeStyleProperty = "DONT_OVERWRITE_STYLE";
    static constexpr int kTabTextIndent = 8;

private:
    void DrawMainWindowTabLabel(const QStyleOptionTab& option, QPainter* painter,
                                const QWidget* widget) const;

    static QSize ms_checkBoxSizeHint;
};
