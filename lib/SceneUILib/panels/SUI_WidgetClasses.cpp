/*
 * Ties class names found in forms to code that constructs the matching widget, one factory entry
 * per class. A class used in a form needs its entry here before that form is loaded.
 */
#include "SUI_WidgetClasses.h"

#include "CCameraTabDlg.h"
#include "CElementTabDlg.h"
#include "CPegTabDlg.h"
#include "CPenSizeListBox.h"
#include "CPenStyleEditorDlg.h"
#include "CPenStyleEditorView.h"
#include "CSplineTabDlg.h"
#include "GTL_ShapeComboBox.h"
#include "UI_WidgetFactory.h"

namespace {

template <class Panel> void RegisterPanel(const char* className)
{
    // The UTF-8 bytes of the name live only until the constructor returns, so a panel must copy
    // them and not keep the pointer.
    UI_WidgetFactory::RegisterClass(QString::fromLatin1(className), [](QWidget* parent, const QString& name) {
        return new Panel(parent, name.toUtf8().constData());
    });
}

} // namespace

void SUI_RegisterWidgetClasses()
{
    RegisterPanel<CCameraTabDlg>("CCameraTabDlg");
    RegisterPanel<CElementTabDlg>("CElementTabDlg");
    RegisterPanel<CPegTabDlg>("CPegTabDlg");
    RegisterPanel<CSplineTabDlg>("CSplineTabDlg");
    RegisterPanel<CPenStyleEditorDlg>("CPenStyleEditorDlg");
    RegisterPanel<CPenSizeListBox>("CPenSizeListBox");
    RegisterPanel<CPenStyleEditorView>("CPenStyleEditorView");
    RegisterPanel<GTL_ShapeComboBox>("GTL_ShapeComboBox");
}
