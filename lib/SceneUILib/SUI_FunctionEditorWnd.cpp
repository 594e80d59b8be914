#include "SUI_FunctionEditorWnd.h"

#include "CFunctionEditor2.h"

#include <QPalette>

SUI_FunctionEditorWnd::SUI_FunctionEditorWnd(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                             QWidget* parent)
    : QWidget(parent), m_editor(std::make_unique<CFunctionEditor2>(project, settings))
{
    setObjectName(QStringLiteral("FunctionEditorWnd"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

SUI_FunctionEditorWnd::~SUI_FunctionEditorWnd() = default;
