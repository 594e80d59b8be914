/*
 * Hands the form loader a function that builds an SE_ScrollerQt under the given parent, its name
 * passed as UTF-8.
 */
#include "SE_WidgetClasses.h"

#include "SE_ScrollerQt.h"
#include "UI_WidgetFactory.h"

void SE_RegisterWidgetClasses()
{
    UI_WidgetFactory::RegisterClass(QStringLiteral("SE_ScrollerQt"),
                                    [](QWidget* parent, const QString& name) {
                                        return new SE_ScrollerQt(parent, name.toUtf8().constData());
                                    });
}
