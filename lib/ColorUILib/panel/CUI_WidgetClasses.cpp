/*
 * Registers a factory function for each custom widget, so that a form naming one of these classes
 * gets the real widget built. Each factory receives the parent and the object name and returns a
 * new widget.
 */
#include "CUI_WidgetClasses.h"

#include "CUI_ColorDlg.h"
#include "CUI_ColorListBox.h"
#include "CUI_ColorRectView.h"
#include "CUI_ExportPaletteList.h"
#include "CUI_GradientView.h"
#include "UI_WidgetFactory.h"

void CUI_RegisterWidgetClasses()
{
    UI_WidgetFactory::RegisterClass(QStringLiteral("CUI_ColorListBox"),
                                    [](QWidget* parent, const QString& name) {
                                        // toUtf8() makes a temporary, so the character pointer is
                                        // valid only during the constructor call.
                                        return new CUI_ColorListBox(parent, name.toUtf8().constData());
                                    });
    UI_WidgetFactory::RegisterClass(QStringLiteral("CUI_ColorDlg"), [](QWidget* parent, const QString& name) {
        auto* panel = new CUI_ColorDlg(parent, name.toUtf8().constData());
        // The panel is created in two steps: FinishCreate runs on the fully constructed object
        // before the form loader receives it.
        panel->FinishCreate();
        return panel;
    });
    UI_WidgetFactory::RegisterClass(QStringLiteral("CUI_ColorRectView"),
                                    [](QWidget* parent, const QString& name) {
                                        return new CUI_ColorRectView(parent, name.toUtf8().constData());
                                    });
    UI_WidgetFactory::RegisterClass(QStringLiteral("CUI_GradientView"),
                                    [](QWidget* parent, const QString& name) {
                                        return new CUI_GradientView(parent, name.toUtf8().constData());
                                    });
    UI_WidgetFactory::RegisterClass(QStringLiteral("CUI_ExportPaletteList"),
                                    [](QWidget* parent, const QString& name) {
                                        return new CUI_ExportPaletteList(parent, name.toUtf8().constData());
                                    });
}
