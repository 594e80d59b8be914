#include "SUI_WidgetClasses.h"

#include "CCameraTabDlg.h"
#include "CElementTabDlg.h"
#include "CPegTabDlg.h"
#include "CSplineTabDlg.h"
#include "UI_WidgetFactory.h"

namespace {

template <class Panel> void RegisterPanel(const char* className)
{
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
}
