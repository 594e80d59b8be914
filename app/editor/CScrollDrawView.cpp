/*
 * Builds an editor window once and then lets editors come and go inside it. The constructor makes
 * the carrier, canvases, buttons and scroll bars; SetEditorEnvironment unhooks the old view and
 * hooks up the new one. Scrolling runs from the bars through OnHScroll and OnVScroll into the
 * view, while UpdateScrollBars copies the view's position back with signals blocked, so the two
 * directions don't feed each other. Reset buttons and wheel zoom reach the view by slot name
 * through PerformViewSlot. Between editors m_environment is null, and the handlers that need a
 * view then do nothing with it.
 */
#include "CScrollDrawView.h"

#include "CCanvas.h"
#include "CCanvasView.h"
#include "DT_DrawingToolManager.h"
#include "GUT_NullTarget.h"
#include "PL_Window.h"
#include "RM_IconSet.h"
#include "RM_ToolBarDefinitions.h"
#include "UI_Accelerators.h"
#include "UI_CarbonToolBar.h"
#include "UT_LoadString.h"
#include "VS_Canvas.h"
#include "VS_Framework.h"
#include "XRVApplicationLink.h"
#include "XRVCanvasGL.h"
#include "XRVCanvasWidget.h"
#include "XRVEditorEnvironment.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

// Read only by the constructor, so a change affects windows built afterwards and leaves open ones
// with the carrier they have.
bool CScrollDrawView::s_useOpenGL = true;

namespace {
constexpr int kEditorButtonSize = 17;
constexpr char kHelpStrings[] = "UI_HelpStrings";
} // namespace

CScrollDrawView::CScrollDrawView(QWidget* parent, char const* name) : QMainWindow(parent)
{
    // Set before the toolbar is built, because BuildCarbonToolBar makes the toolbar's name from
    // the object name.
    setObjectName(QString::fromUtf8(name));
    if (XRVApplicationLink::ScrollDrawViewsHaveToolBar())
        BuildCarbonToolBar();
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    if (s_useOpenGL)
        m_carrier = new XRVCanvasGL(central);
    else
        m_carrier = new XRVCanvasWidget(central);
    QWidget* carrier = m_carrier->GetWidget();
    carrier->setFocusPolicy(Qt::StrongFocus);
    // The view paints every pixel itself.
    carrier->setAttribute(Qt::WA_OpaquePaintEvent);
    carrier->setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt sends mouse moves only while a button is held down.
    carrier->setMouseTracking(true);
    // Has to come before the first MakeButton call, which takes centralWidget() as the parent of
    // the button.
    setCentralWidget(central);

    // Without a back end both canvas pointers stay null; the window is still built, and the
    // destructor copes with null canvases.
    if (VS_Framework* framework = VS_Framework::Instance()) {
        m_visualCanvas = framework->CreateCanvas();
        if (m_visualCanvas)
            m_visualCanvas->Create(PL_Window(carrier));
        // The carrier has not been laid out yet, so each side is raised to at least 1: a width of
        // 0 asks for a canvas 1 wide.
        m_pickingCanvas =
            framework->CreatePickingCanvas(std::max(1, carrier->width()), std::max(1, carrier->height()));
    }

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    struct ResetButton
    {
        char const* icon;
        char const* tip;
        char const* help;
        void (CScrollDrawView::*slot)();
    };
    ResetButton const resets[] = {
        {"icons/SwitchView.png", "IDS_LDESC_SCENE_SWITCHVIEWS", "IDS_WHATSTHIS_SCENE_SWITCHVIEWS",
         &CScrollDrawView::OnSceneSwitchviews},
        {"icons/ResetView.png", "IDS_LDESC_RESET_CANVAS_TRANSFORM", "IDS_WHATSTHIS_RESET_CANVAS_TRANSFORM",
         &CScrollDrawView::OnResetCanvasTransform},
        {"icons/ResetCenter.png", "IDS_LDESC_RESET_CANVAS_CENTER", "IDS_WHATSTHIS_RESET_CANVAS_CENTER",
         &CScrollDrawView::OnResetCanvasCenter},
        {"icons/ResetRotation.png", "IDS_LDESC_RESET_CANVAS_ROTATION", "IDS_WHATSTHIS_RESET_CANVAS_ROTATION",
         &CScrollDrawView::OnResetCanvasRotation},
        {"icons/ResetZoom.png", "IDS_LDESC_RESET_CANVAS_ZOOM", "IDS_WHATSTHIS_RESET_CANVAS_ZOOM",
         &CScrollDrawView::OnResetCanvasZoom}};
    for (ResetButton const& reset : resets) {
        QToolButton* button = MakeButton(reset.icon, UT_LoadString(UT_String(reset.tip), kHelpStrings),
                                         UT_LoadString(UT_String(reset.help), kHelpStrings), false);
        connect(button, &QToolButton::clicked, this, reset.slot);
        bottom->addWidget(button);
    }
    m_hScrollBar = new QScrollBar(Qt::Horizontal, central);
    m_hScrollBar->setObjectName(QStringLiteral("hscrollbar"));
    m_hScrollBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With tracking on, valueChanged fires during a drag, so the canvas moves along with the
    // slider instead of jumping on release.
    m_hScrollBar->setTracking(true);
    bottom->addWidget(m_hScrollBar);

    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    struct ViewButton
    {
        QToolButton** button;
        char const* icon;
        char const* name;
        void (CScrollDrawView::*slot)();
    };
    // Holds the addresses of the four button members, so the loop below fills them in.
    // CheckViewButton uses all four without a null test and so relies on this table being
    // complete.
    ViewButton const views[] = {
        {&m_drawingButton, "icons/drawing_view.png", "IDS_WINDOWNAME_DRAWINGVIEW",
         &CScrollDrawView::switchToDrawing},
        {&m_cameraButton, "icons/camera_view.png", "IDS_WINDOWNAME_CAMERAVIEW",
         &CScrollDrawView::switchToCamera},
        {&m_sideButton, "icons/side_view.png", "IDS_WINDOWNAME_SIDEVIEW", &CScrollDrawView::switchToSide},
        {&m_topButton, "icons/top_view.png", "IDS_WINDOWNAME_TOPVIEW", &CScrollDrawView::switchToTop}};
    for (ViewButton const& view : views) {
        *view.button = MakeButton(view.icon, UT_LoadString(UT_String(view.name), nullptr), UT_String(), true);
        connect(*view.button, &QToolButton::clicked, this, view.slot);
        side->addWidget(*view.button);
    }
    m_vScrollBar = new QScrollBar(Qt::Vertical, central);
    m_vScrollBar->setObjectName(QStringLiteral("vscrollbar"));
    m_vScrollBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_vScrollBar->setTracking(true);
    side->addWidget(m_vScrollBar);

    grid->addWidget(carrier, 0, 0);
    grid->addLayout(bottom, 1, 0);
    grid->addLayout(side, 0, 1);
    // valueChanged also fires when code changes the value, not just the user. Code that only
    // mirrors the view into the bars must therefore block the signals first.
    connect(m_hScrollBar, &QScrollBar::valueChanged, this, &CScrollDrawView::OnHScroll);
    connect(m_vScrollBar, &QScrollBar::valueChanged, this, &CScrollDrawView::OnVScroll);
}

CScrollDrawView::~CScrollDrawView()
{
    // Done first, while the carrier still exists: the view is removed as its event filter and this
    // window is taken off the view's listeners. The child widgets go later, in the base class
    // destructor.
    SetEditorEnvironment(nullptr);
    VS_Framework* framework = VS_Framework::Instance();
    // A canvas goes back to the back end when there is one and is deleted directly otherwise. A
    // null canvas also lands in the delete branch, where it has no effect.
    for (VS_Canvas* canvas : {m_visualCanvas, m_pickingCanvas}) {
        if (canvas && framework)
            framework->DestroyCanvas(canvas);
        else
            delete canvas;
    }
}

// The central widget becomes the button's parent and deletes it, so callers may drop the pointer,
// as the reset buttons do.
QToolButton* CScrollDrawView::MakeButton(char const* icon, UT_String const& tip, UT_String const& help,
                                         bool checkable)
{
    auto* button = new QToolButton(centralWidget());
    button->setFixedSize(kEditorButtonSize, kEditorButtonSize);
    button->setAutoRaise(false);
    button->setCheckable(checkable);
    unsigned int const colour = QApplication::palette().color(QPalette::Button).rgb();
    button->setIcon(RM_LoadIconSet(UT_String(icon), colour));
    button->setToolTip(tip.ToQString());
    if (!help.empty())
        button->setWhatsThis(help.ToQString());
    return button;
}

QWidget* CScrollDrawView::GetWidget() const
{
    return m_carrier->GetWidget();
}

void CScrollDrawView::Update()
{
    m_carrier->Update();
}

void CScrollDrawView::SetEditorEnvironment(XRVEditorEnvironment* environment)
{
    // Adopting the editor already shown changes nothing: ranges, title and focus are not
    // refreshed.
    if (environment == m_environment)
        return;
    QWidget* carrier = GetWidget();
    if (m_environment && m_environment->m_canvasView) {
        carrier->removeEventFilter(m_environment->m_canvasView);
        m_environment->m_canvasView->RemoveListener(this);
    }
    // Cleared only while it still names this window. If another window has adopted the same
    // environment since, the pointer names that window and must stay.
    if (m_environment && m_environment->m_editorWindow == this)
        m_environment->m_editorWindow = nullptr;
    m_environment = environment;
    // With no new editor the work ends here, after the old one has been let go; the steps below
    // all need an environment.
    if (!environment)
        return;
    CCanvasView* view = environment->m_canvasView;
    if (view) {
        // The view is taken off before it is added again, so one that is still registered here
        // does not get a second registration on top of the first.
        carrier->removeEventFilter(view);
        view->RemoveListener(this);
        view->OnDisconnect();
        view->AddListener(this);
        carrier->installEventFilter(view);
        m_carrier->SetDelegate(view);
        view->GetCanvas()->SetWindow(PL_Window(carrier), m_visualCanvas);
        int min = 0;
        int max = 0;
        // setRange pulls the value into the new range and would report that as a scroll. With a
        // bar at 500 and a new range of 0 to 300, the value becomes 300, and OnHScroll would move
        // the newly adopted view there.
        QSignalBlocker const hBlocker(m_hScrollBar);
        QSignalBlocker const vBlocker(m_vScrollBar);
        view->GetWorldHorizontalMinMaxRange(min, max);
        m_hScrollBar->setRange(min, max);
        view->GetWorldVerticalMinMaxRange(min, max);
        m_vScrollBar->setRange(min, max);
    }
    environment->m_editorWindow = this;
    if (view)
        view->OnInitialUpdate();
    if (environment->m_drawingToolManager && view)
        environment->m_drawingToolManager->SetDrawingView(view);
    carrier->setFocus();
    CheckViewButton();
    Update();
    // Comes after the ranges are set, because setValue limits the position to the range in force.
    UpdateScrollBars();
    setWindowTitle(environment->m_name.ToQString());
    XRVApplicationLink::SetupMainTitle();
}

// A click toggles a checkable button by itself, so the state is worked out afresh from the
// environment's name. Clicking the camera button while the camera editor is shown unchecks it, and
// this checks it again. With no environment all four end up unchecked.
void CScrollDrawView::CheckViewButton()
{
    struct Button
    {
        QToolButton* button;
        char const* name;
    };
    Button const buttons[] = {{m_drawingButton, "IDS_WINDOWNAME_DRAWINGVIEW"},
                              {m_cameraButton, "IDS_WINDOWNAME_CAMERAVIEW"},
                              {m_sideButton, "IDS_WINDOWNAME_SIDEVIEW"},
                              {m_topButton, "IDS_WINDOWNAME_TOPVIEW"}};
    for (Button const& entry : buttons)
        entry.button->setChecked(m_environment && m_environment->IsNamed(entry.name));
}

void CScrollDrawView::UpdateScrollBars()
{
    CCanvasView* view = m_environment ? m_environment->m_canvasView : nullptr;
    if (!view)
        return;
    int width = 0;
    int height = 0;
    view->GetCanvasDimension(width, height);
    // The page step is the visible canvas size, which also makes Qt size the slider in proportion
    // to what is shown.
    m_hScrollBar->setPageStep(width);
    m_vScrollBar->setPageStep(height);
    m_hScrollBar->setSingleStep(view->GetHorizontalUnitIncrement());
    m_vScrollBar->setSingleStep(view->GetVerticalUnitIncrement());
    int x = 0;
    int y = 0;
    view->GetCanvasPosition(x, y);
    {
        // The value comes from the view and must not be sent back. For a view at 1200 and a range
        // ending at 1000 the bar shows 1000; unblocked, OnHScroll would move the view to 1000 and
        // take the focus as well.
        QSignalBlocker const blocker(m_hScrollBar);
        m_hScrollBar->setValue(x);
    }
    QSignalBlocker const blocker(m_vScrollBar);
    m_vScrollBar->setValue(y);
}

void CScrollDrawView::OnZoomChanged()
{
    UpdateScrollBars();
}

void CScrollDrawView::giveFocus2ChildWidget()
{
    GetWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

void CScrollDrawView::BuildCarbonToolBar()
{
    // Runs from the constructor and again on show, so an earlier toolbar is removed first. The
    // pointer is cleared before the test below, so an early return leaves null rather than a
    // deleted toolbar.
    delete m_toolBar;
    m_toolBar = nullptr;
    if (!XRVApplicationLink::ScrollDrawViewsHaveToolBar())
        return;
    QByteArray const name = QStringLiteral("%1 carbon toolbar").arg(objectName()).toUtf8();
    m_toolBar = new UI_CarbonToolBar(this, name.constData());
    if (UI_Accelerators const* table = UI_Accelerators::GetApplicationTable()) {
        // A definition that fails to load is only logged; the toolbar stays and is still added to
        // the window.
        try {
            RM_LoadToolBars(m_toolBar, UT_String("default_tool_bar.xml"), *table);
        } catch (std::exception const& error) {
            qWarning("%s", error.what());
        }
    }
    // window() is asked at each build, so a rebuild on show attaches to the window that holds this
    // view at that time.
    m_toolBar->AddToWindow(window());
}

// This and the next three handlers forward to the toolbar. Without one they do nothing, and the
// update handlers leave the command's state as it was.
void CScrollDrawView::OnShowHideToolbar()
{
    if (m_toolBar)
        m_toolBar->OnShowHideToolbar();
}

void CScrollDrawView::OnUpdateShowHideToolbar(GUT_CmdUI* cmd)
{
    if (m_toolBar)
        m_toolBar->OnUpdateShowHideToolbar(cmd);
}

void CScrollDrawView::OnCustomizeToolbar()
{
    if (m_toolBar)
        m_toolBar->OnCustomizeToolbar();
}

void CScrollDrawView::OnUpdateCustomizeToolbar(GUT_CmdUI* cmd)
{
    if (m_toolBar)
        m_toolBar->OnUpdateCustomizeToolbar(cmd);
}

void CScrollDrawView::OnHScroll(int value)
{
    CCanvasView* view = m_environment ? m_environment->m_canvasView : nullptr;
    if (!view)
        return;
    view->SetHorizontalCanvasPosition(value);
    view->InvalidateCanvas();
    // Hands the keyboard back to the canvas after the bar was used.
    GetWidget()->setFocus();
}

void CScrollDrawView::OnVScroll(int value)
{
    CCanvasView* view = m_environment ? m_environment->m_canvasView : nullptr;
    if (!view)
        return;
    view->SetVerticalCanvasPosition(value);
    view->InvalidateCanvas();
    GetWidget()->setFocus();
}

// The slot is looked up by name at run time, so a view that lacks it simply ignores the command.
// The name must have the form Qt's SLOT macro gives: a leading "1", then the signature, as in
// "1OnCanvasZoomIn()".
void CScrollDrawView::PerformViewSlot(char const* slot)
{
    CCanvasView* view = m_environment ? m_environment->m_canvasView : nullptr;
    if (view && GUT_NullTarget::RespondsToSlot(view, slot))
        GUT_NullTarget::PerformSlot(view, slot);
}

void CScrollDrawView::wheelEvent(QWheelEvent* event)
{
    QPoint const delta = event->angleDelta();
    // The vertical part wins when both are present: (30, 120) scrolls vertically by 120 and drops
    // the 30. Only a purely sideways turn such as (-40, 0) goes to the horizontal bar.
    bool const vertical = delta.y() != 0 || delta.x() == 0;
    int const amount = vertical ? delta.y() : delta.x();
    // The modifiers must equal Control exactly, so Control with Shift scrolls. For zooming only
    // the sign of the amount counts.
    if (event->modifiers() == Qt::ControlModifier && m_environment && m_environment->m_canvasView) {
        if (amount > 0)
            PerformViewSlot("1OnCanvasZoomIn()");
        else if (amount < 0)
            PerformViewSlot("1OnCanvasZoomOut()");
        event->accept();
        return;
    }
    QScrollBar* bar = vertical ? m_vScrollBar : m_hScrollBar;
    // A positive turn lowers the value: 120 takes a bar from 500 to 380. The bar limits the result
    // to its range, and its valueChanged signal then moves the view.
    bar->setValue(bar->value() - amount);
    event->accept();
}

void CScrollDrawView::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    GetWidget()->setFocus();
}

void CScrollDrawView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (XRVApplicationLink::ScrollDrawViewsHaveToolBar())
        BuildCarbonToolBar();
}

void CScrollDrawView::OnResetCanvasTransform()
{
    PerformViewSlot("1OnResetCanvasTransform()");
}

void CScrollDrawView::OnResetCanvasCenter()
{
    PerformViewSlot("1OnResetCanvasCenter()");
}

void CScrollDrawView::OnResetCanvasRotation()
{
    PerformViewSlot("1OnResetCanvasRotation()");
}

void CScrollDrawView::OnResetCanvasZoom()
{
    PerformViewSlot("1OnResetCanvasZoom()");
}

void CScrollDrawView::OnSceneSwitchviews()
{
    PerformViewSlot("1OnSceneSwitchviews()");
}

void CScrollDrawView::switchToDrawing()
{
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->switchToDrawing(this);
    // Needed even when no switch took place, since the click has already toggled the button.
    CheckViewButton();
}

void CScrollDrawView::switchToCamera()
{
    // In full screen the switch is refused, and the button toggled by the click is set back. The
    // side and top switches do the same; switchToDrawing has no such test.
    if (window()->isFullScreen()) {
        CheckViewButton();
        return;
    }
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->switchToCamera(this);
    CheckViewButton();
}

void CScrollDrawView::switchToSide()
{
    if (window()->isFullScreen()) {
        CheckViewButton();
        return;
    }
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->switchToSide(this);
    CheckViewButton();
}

void CScrollDrawView::switchToTop()
{
    if (window()->isFullScreen()) {
        CheckViewButton();
        return;
    }
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->switchToTop(this);
    CheckViewButton();
}

UT_String CScrollDrawView::GetEditorEnvironmentName() const
{
    return m_environment ? m_environment->m_name : UT_String();
}
