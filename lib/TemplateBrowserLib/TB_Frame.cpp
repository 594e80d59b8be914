#include "TB_Frame.h"

#include "TB_LeftTreeCtrl.h"
#include "TB_PreviewCtrl.h"
#include "TB_RightListCtrl.h"
#include "TB_TemplateMgr.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>

TB_Frame::TB_Frame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Library"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_horizontalSplitter = new QSplitter(Qt::Horizontal, this);
    m_horizontalSplitter->setObjectName(QStringLiteral("Horizonal Splitter"));
    layout->addWidget(m_horizontalSplitter, 0);
    m_verticalSplitter = new QSplitter(Qt::Vertical, m_horizontalSplitter);
    m_verticalSplitter->setObjectName(QStringLiteral("Vertical Splitter"));
    m_preview = new TB_PreviewCtrl(m_items, m_verticalSplitter);
    m_tree = new TB_LeftTreeCtrl(m_items, m_preview, m_verticalSplitter);
    m_list = new TB_RightListCtrl(m_items, *m_preview, m_horizontalSplitter);
    m_preview->setMinimumHeight(60);
    // The list's own minimum (its columns) would otherwise take the room of
    // the left column in a narrow window.
    m_list->setMinimumWidth(60);
    // Extra room goes to the list and to the tree.
    m_horizontalSplitter->setStretchFactor(0, 0);
    m_horizontalSplitter->setStretchFactor(1, 1);
    m_verticalSplitter->setStretchFactor(0, 0);
    m_verticalSplitter->setStretchFactor(1, 1);
    m_verticalSplitter->setSizes({150, 250});
    m_horizontalSplitter->setSizes({200, 350});
    m_tree->SetRightPane(m_list);
    m_list->SetLeftPane(m_tree);
    connect(m_tree, &TB_LeftTreeCtrl::ChangeParentName, this, &TB_Frame::setCaption);
    connect(m_horizontalSplitter, &QSplitter::splitterMoved, this, [this] { m_columnMoved = true; });
    // The names shown change as libraries open and rows open: the column follows.
    connect(m_tree->model(), &QAbstractItemModel::rowsInserted, this, &TB_Frame::FitLeftColumn,
            Qt::QueuedConnection);
    connect(m_tree->model(), &QAbstractItemModel::dataChanged, this, &TB_Frame::FitLeftColumn,
            Qt::QueuedConnection);
    connect(m_tree, &QTreeView::expanded, this, &TB_Frame::FitLeftColumn, Qt::QueuedConnection);
}

namespace {
// The left column's width: this much, but no more than two fifths of the
// window; wider where the tree's names need it, up to three fifths.
constexpr int kFrameLeftColumnWidth = 200;
} // namespace

void TB_Frame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitLeftColumn();
}

void TB_Frame::FitLeftColumn()
{
    if (m_columnMoved)
        return;
    const int total = m_horizontalSplitter->width() - m_horizontalSplitter->handleWidth();
    if (total <= 0)
        return;
    const int left =
        std::max(std::min(kFrameLeftColumnWidth, total * 2 / 5), std::min(TreeWidth(), total * 3 / 5));
    m_horizontalSplitter->setSizes({left, total - left});
}

int TB_Frame::TreeWidth() const
{
    // The names as the tree shows them (indented), its frame, and its
    // scroll bar when it has one.
    const QScrollBar* bar = m_tree->verticalScrollBar();
    return m_tree->ShownNamesWidth() + 2 * m_tree->frameWidth() +
           (bar && bar->isVisible() ? bar->width() : 0);
}

void TB_Frame::ConnectToAnimationSet(CAnimationSetObj* project)
{
    m_project = project;
    m_list->ConnectToAnimationSet(project);
    m_tree->ConnectToAnimationSet(project);
    m_preview->SetAnimationSet(project);
    if (project)
        m_tree->CrtlSyncToRootNodes();
}

void TB_Frame::ReloadXRVTemplates()
{
    m_tree->OpenTemplateLibrary();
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
