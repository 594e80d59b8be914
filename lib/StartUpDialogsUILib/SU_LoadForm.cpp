/*
 * Connects the start page's own widgets to the form loader, which creates widgets from the class
 * names written in a form. SU_LoadForm registers the classes, loads the form and reports a failure
 * to the user, so callers need only handle the null result.
 */
#include "SU_LoadForm.h"

#include "SU_NewProjectWidget.h"
#include "SU_ProjectWizard.h"
#include "UI_WidgetFactory.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

void SU_RegisterWidgetClasses()
{
    UI_WidgetFactory::RegisterClass(QStringLiteral("SU_NewProjectWidget"),
                                    [](QWidget* parent, const QString& name) {
                                        auto* widget = new SU_NewProjectWidget(parent);
                                        // The constructor takes just a parent, so the form's
                                        // object name is set here; lookups by name depend on it.
                                        widget->setObjectName(name);
                                        return widget;
                                    });
    UI_WidgetFactory::RegisterClass(QStringLiteral("SU_ProjectWizard"),
                                    [](QWidget* parent, const QString& name) {
                                        auto* page = new SU_ProjectWizard(parent);
                                        page->setObjectName(name);
                                        return page;
                                    });
}

QWidget* SU_LoadForm(const char* formPath, QWidget* parent)
{
    // Must come before LoadForm, which needs the class names while it builds the form.
    SU_RegisterWidgetClasses();
    QWidget* top = UI_WidgetFactory::LoadForm(formPath, parent);
    if (!top)
        UT_ErrorMessage(UT_FormatMessage(UT_LoadString(UT_String("IDS_SU_FORM_UNREADABLE"), "SU_Strings"),
                                         UT_String(formPath)));
    return top;
}
