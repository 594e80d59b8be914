/*
 * Registers one factory function per panel class, each building the panel from a parent and an
 * object name.
 */
#include "FXUI_WidgetClasses.h"

#include "FXUI_ColorTransform.h"
#include "FXUI_DropShadow.h"
#include "UI_WidgetFactory.h"

void FXUI_RegisterWidgetClasses()
{
    UI_WidgetFactory::RegisterClass(QStringLiteral("FXUI_ColorTransform"),
                                    [](QWidget* parent, const QString& name) {
                                        // The UTF-8 bytes live only until the constructor has
                                        // returned, so a panel must not keep the pointer.
                                        return new FXUI_ColorTransform(parent, name.toUtf8().constData());
                                    });
    UI_WidgetFactory::RegisterClass(QStringLiteral("FXUI_DropShadow"),
                                    [](QWidget* parent, const QString& name) {
                                        return new FXUI_DropShadow(parent, name.toUtf8().constData());
                                    });
}
