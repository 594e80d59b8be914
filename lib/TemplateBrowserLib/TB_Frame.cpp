#include "TB_Frame.h"

#include "TB_TemplateMgr.h"

#include <QPalette>

TB_Frame::TB_Frame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TemplateBrowser"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

bool TB_Frame::AreGlobalsTemplateModified()
{
    return TB_TemplateMgr::GetInstance().AreGlobalsTemplateModified();
}

bool TB_Frame::IsSomethingModified()
{
    return TB_TemplateMgr::GetInstance().IsSomethingModified();
}

void TB_Frame::SaveTemplates(bool globalOnly, bool askUpgrade)
{
    TB_TemplateMgr::SaveTemplates(globalOnly, askUpgrade);
}

void TB_Frame::SaveWasSuccessfull(bool globalOnly)
{
    TB_TemplateMgr::GetInstance().SaveWasSuccessfull(globalOnly);
}
