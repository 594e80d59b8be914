#pragma once
// The function editor window (the "Function Editor" tool window). For now
// its area is empty; it holds the editor of the project's curves.

#include <QWidget>

#include <memory>

class CAnimationSetObj;
class CFunctionEditor2;
class SPO_SettingsMgr;

class SUI_FunctionEditorWnd : public QWidget
{
    Q_OBJECT
public:
    SUI_FunctionEditorWnd(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent);
    ~SUI_FunctionEditorWnd() override;

    CFunctionEditor2* editor() const { return m_editor.get(); }

private:
    std::unique_ptr<CFunctionEditor2> m_editor;
};
