/*
 * Builds the window around one curve editor. The constructor makes the tools, pickers and value
 * fields, spreads them over the status bar, the docked panel and five tool bars, then hands the
 * same widgets to the editor. A tool bar is visible when its own flag, set through ShowTool, and
 * the window-wide flag, set by the status bar's signal, are both on. Resize and show events pick
 * the dock's side from the window's shape, and SetEditionPanelArea then changes side, layout
 * direction and size hints together.
 */
#include "SUI_FunctionEditorWnd.h"

#include "C1DValuesDlg.h"
#include "CCurvePickerDlg.h"
#include "CFunctionEditor2.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CToolsDlg.h"
#include "CValuesDlg.h"
#include "DockFrame.h"
#include "GUT_DockWidget.h"
#include "SUI_FctEditorPanel.h"
#include "SUI_Strings.h"
#include "SU_FctEditorStatusBar.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

SUI_FunctionEditorWnd::SUI_FunctionEditorWnd(CAnimationSetObj* project, SPO_SettingsMgr* settings,
                                             QWidget* parent)
    : QMainWindow(parent)
{
    GUT_PlainChildOfItsParent(*this);
    setObjectName(QStringLiteral("FunctionEditorWnd"));
    auto* tools = new CToolsDlg(this);
    auto* picker = new CCurvePickerDlg(this);
    auto* curveType = new CCurveTypeDlg(kSPCurveOther, this);
    auto* reshape = new CReshapeDlg(this);
    reshape->setPopupMode(QToolButton::MenuButtonPopup);
    auto* projection = new CProjectionDlg(this);
    auto* syncFrame = new QCheckBox(SUI_String("IDS_SUI_CHECKBOX_SYNC_FRAME"), this);
    auto* constantKey = new QCheckBox(SUI_String("IDS_SUI_CHECKBOX_CONSTANT_KEY_FRAME"), this);
    auto* values = new CValuesDlg(this);
    auto* pathValues = new C1DValuesDlg(this);

    m_statusBar = new SU_FctEditorStatusBar(this, syncFrame);
    m_statusBar->setSizeGripEnabled(false);
    setStatusBar(m_statusBar);
    connect(m_statusBar, &SU_FctEditorStatusBar::showEditingPanel, this,
            &SUI_FunctionEditorWnd::OnShowHideEditingPanel);
    connect(m_statusBar, &SU_FctEditorStatusBar::showToolBar, this,
            &SUI_FunctionEditorWnd::OnShowHideToolBar);

    m_dock = new QDockWidget(this);
    m_dock->setObjectName(QStringLiteral("FunctionEditorPanel"));
    m_dock->setTitleBarWidget(new QWidget(m_dock));
    m_panel = new SUI_FctEditorPanel(nullptr);
    m_panel->AddWidget(pathValues);
    m_panel->AddWidget(values);
    m_panel->AddWidget(constantKey);
    m_panel->setLayoutDirection(UI_MultipleDirectionWidgetInterface::eHorizontal);

    m_outerFrame = new DockFrame(m_dock);
    auto* outer = new QVBoxLayout(m_outerFrame);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(0);
    auto* inner = new DockFrame(m_outerFrame);
    inner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    m_panel->setParent(inner);
    innerLayout->addWidget(m_panel);
    outer->addWidget(inner);
    m_outerFrame->m_sizeHint = QSize(450, 80);
    m_outerFrame->m_minimumSizeHint = QSize(450, 80);
    m_dock->setWidget(m_outerFrame);
    m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::BottomDockWidgetArea, m_dock);

    QWidget* const groups[] = {tools, picker, curveType, reshape, projection};
    // The loop index is the key that GetToolBar later looks up by enToolsGroup, so the order of
    // groups must follow that enum's values. CToolsDlg is itself a tool bar and is used directly;
    // the others are wrapped.
    for (int group = 0; group < 5; ++group) {
        QToolBar* bar = group == 0 ? tools : new QToolBar(this);
        if (group != 0)
            bar->addWidget(groups[group]);
        bar->setMovable(false);
        bar->setObjectName(QStringLiteral("FunctionEditorToolBar%1").arg(group));
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolBars[group] = bar;
        m_toolShown[group] = false;
        bar->hide();
    }

    // Made last, so the bars, the dock and the status bar are in place if it calls back into the
    // window.
    m_editor = new CFunctionEditor2(project, settings, this, tools, picker, curveType, reshape, projection,
                                    syncFrame, constantKey, values, pathValues);
    setCentralWidget(m_editor);
}

// Left to QWidget's destructor, the editor would go with the other children, after m_toolBars and
// m_toolShown were destroyed.
SUI_FunctionEditorWnd::~SUI_FunctionEditorWnd()
{
    // The editor drives the window's widgets until it goes.
    delete m_editor;
    m_editor = nullptr;
}

QToolBar* SUI_FunctionEditorWnd::GetToolBar(SUI_FECommon::enToolsGroup group) const
{
    const auto it = m_toolBars.find(group);
    return it == m_toolBars.end() ? nullptr : it->second;
}

bool SUI_FunctionEditorWnd::IsToolShown(SUI_FECommon::enToolsGroup group) const
{
    const auto it = m_toolShown.find(group);
    return it != m_toolShown.end() && it->second;
}

void SUI_FunctionEditorWnd::ShowTool(SUI_FECommon::enToolsGroup group, bool show)
{
    QToolBar* bar = GetToolBar(group);
    if (!bar)
        return;
    // Kept even while the bars are hidden as a whole, so OnShowHideToolBar(true) can bring back
    // just the groups asked for.
    m_toolShown[group] = show;
    bar->setVisible(show && m_toolBarsShown);
}

void SUI_FunctionEditorWnd::UpdateFrameValue(double frame, double value)
{
    // The clamp comes before the conversion because a double outside int's range has no defined
    // result there; 2e9 fits in 32 bits. Fractions drop toward zero, so 12.9 shows 12, and NaN or
    // an infinity shows 0.
    const double whole = std::isfinite(frame) ? std::trunc(std::clamp(frame, -2e9, 2e9)) : 0.0;
    m_statusBar->SetFrame(int(whole));
    m_statusBar->SetValue(value);
}

void SUI_FunctionEditorWnd::OnShowHideEditingPanel(bool show)
{
    m_dock->setVisible(show);
}

void SUI_FunctionEditorWnd::OnShowHideToolBar(bool show)
{
    m_toolBarsShown = show;
    for (auto& [group, bar] : m_toolBars)
        bar->setVisible(show && m_toolShown[group]);
}

void SUI_FunctionEditorWnd::SetEditionPanelArea(Qt::DockWidgetArea area)
{
    QSize hint;
    UI_MultipleDirectionWidgetInterface::eLayoutDirection direction;
    switch (area) {
    case Qt::BottomDockWidgetArea:
    case Qt::TopDockWidgetArea:
        direction = UI_MultipleDirectionWidgetInterface::eHorizontal;
        hint = QSize(450, 85);
        break;
    case Qt::LeftDockWidgetArea:
    case Qt::RightDockWidgetArea:
        direction = UI_MultipleDirectionWidgetInterface::eVertical;
        hint = QSize(143, 255);
        break;
    default:
        // Leaves before direction and hint, which have no useful value here, are applied.
        return;
    }
    addDockWidget(area, m_dock);
    m_panel->setLayoutDirection(direction);
    m_outerFrame->m_sizeHint = hint;
    m_outerFrame->m_minimumSizeHint = hint;
    m_outerFrame->setMinimumHeight(hint.height());
    // The hints are plain fields, so the layout must be told to read them again.
    m_outerFrame->updateGeometry();
}

void SUI_FunctionEditorWnd::UpdatePanelPosition(QSize const& size)
{
    const double height = size.height() == 0 ? 0.000001 : double(size.height());
    const double r = size.width() / height;
    const Qt::DockWidgetArea area = dockWidgetArea(m_dock);
    // The gap between 0.8 and 1.2 keeps the panel from flipping back and forth near a square. 800
    // x 400 gives 2.0 and moves a bottom panel right; 400 x 700 gives about 0.57 and moves it
    // back; 800 x 600 gives 1.33 but is too tall, so nothing moves.
    if (r > 1.2 && size.height() <= 499 && size.width() > 499 && area == Qt::BottomDockWidgetArea)
        SetEditionPanelArea(Qt::RightDockWidgetArea);
    else if (r < 0.8 && size.width() <= 499 && size.height() > 499 && area == Qt::RightDockWidgetArea)
        SetEditionPanelArea(Qt::BottomDockWidgetArea);
}

void SUI_FunctionEditorWnd::resizeEvent(QResizeEvent* event)
{
    UpdatePanelPosition(event->size());
    QMainWindow::resizeEvent(event);
}

void SUI_FunctionEditorWnd::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Just the longer side counts here, without the limits of UpdatePanelPosition: 900 x 700 goes
    // right, and so does a square.
    SetEditionPanelArea(width() < height() ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea);
    // The layout is redone at the new size.
    const QSize size = this->size();
    // Qt ignores a resize to the current size, hence the detour of one pixel.
    resize(size + QSize(1, 1));
    resize(size);
}
