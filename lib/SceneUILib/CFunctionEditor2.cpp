#include "CFunctionEditor2.h"

CFunctionEditor2::CFunctionEditor2(CAnimationSetObj* project, SPO_SettingsMgr* settings)
    : m_project(project), m_settings(settings)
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
