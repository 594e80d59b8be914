#include "CFunctionEditor2.h"

CFunctionEditor2::CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings, QWidget* parent)
    : QWidget(parent), m_project(project), m_settings(settings)
{
}

CFunctionEditor2::~CFunctionEditor2() = default;

void CFunctionEditor2::AddObservers()
{
    m_observing = m_project != nullptr;
}

void CFunctionEditor2::RemoveObservers()
{
    m_observing = false;
}

// Nothing is shown yet, so nothing follows the canvas's notifications.
void CFunctionEditor2::OnToolBtnClicked(SUI_FECommon::enFEDTools_t) {}
void CFunctionEditor2::ViewAreaSelectionWillMove(bool) {}
void CFunctionEditor2::ViewAreaSelectionHasMoved(bool) {}
void CFunctionEditor2::ViewAreaSelectionEndMove(bool) {}
