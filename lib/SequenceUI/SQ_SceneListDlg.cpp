#include "SQ_SceneListDlg.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"

#include <QListWidget>
#include <QVBoxLayout>

SQ_SceneListDlg::SQ_SceneListDlg(QWidget* parent) : QWidget(parent, Qt::Widget)
{
    setObjectName(QStringLiteral("SceneListDlg"));
}

void SQ_SceneListDlg::FinishCreate()
{
    if (m_list)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_list = new QListWidget(this);
    layout->addWidget(m_list);
}

void SQ_SceneListDlg::SetAnimationSet(CAnimationSetObj* project)
{
    m_project = project;
    if (!m_list)
        return;
    m_list->clear();
    if (!project)
        return;
    for (CDopeSheetObj* scene : project->GetDopeSheetOrder())
        m_list->addItem(scene->GetName().ToQString());
}
