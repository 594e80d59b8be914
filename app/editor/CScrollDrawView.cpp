#include "CScrollDrawView.h"

#include "CCanvas.h"
#include "CCanvasView.h"
#include "DT_DrawingToolManager.h"
#include "PL_Window.h"
#include "VS_Canvas.h"
#include "VS_Framework.h"
#include "XRVCanvasGL.h"
#include "XRVCanvasWidget.h"
#include "XRVEditorEnvironment.h"

#include <QGridLayout>

#include <algorithm>

bool CScrollDrawView::s_useOpenGL = true;

CScrollDrawView::CScrollDrawView(QWidget* parent, char const* name) : QMainWindow(parent)
{
    setObjectName(QString::fromUtf8(name));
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
    carrier->setMouseTracking(true);
    grid->addWidget(carrier, 0, 0);
    setCentralWidget(central);

    if (VS_Framework* framework = VS_Framework::Instance()) {
        m_visualCanvas = framework->CreateCanvas();
        if (m_visualCanvas)
            m_visualCanvas->Create(PL_Window(carrier));
        m_pickingCanvas =
            framework->CreatePickingCanvas(std::max(1, carrier->width()), std::max(1, carrier->height()));
    }
}

CScrollDrawView::~CScrollDrawView()
{
    SetEditorEnvironment(nullptr);
    VS_Framework* framework = VS_Framework::Instance();
    for (VS_Canvas* canvas : {m_visualCanvas, m_pickingCanvas}) {
        if (canvas && framework)
            framework->DestroyCanvas(canvas);
        else
            delete canvas;
    }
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
    if (environment == m_environment)
        return;
    QWidget* carrier = GetWidget();
    if (m_environment && m_environment->m_canvasView) {
        carrier->removeEventFilter(m_environment->m_canvasView);
        m_environment->m_canvasView->RemoveListener(this);
    }
    if (m_environment && m_environment->m_editorWindow == this)
        m_environment->m_editorWindow = nullptr;
    m_environment = environment;
    if (!environment)
        return;
    CCanvasView* view = environment->m_canvasView;
    if (view) {
        carrier->removeEventFilter(view);
        view->RemoveListener(this);
        view->OnDisconnect();
        view->AddListener(this);
        carrier->installEventFilter(view);
        m_carrier->SetDelegate(view);
        view->GetCanvas()->SetWindow(PL_Window(carrier), m_visualCanvas);
    }
    environment->m_editorWindow = this;
    if (view)
        view->OnInitialUpdate();
    if (environment->m_drawingToolManager && view)
        environment->m_drawingToolManager->SetDrawingView(view);
    carrier->setFocus();
    Update();
    setWindowTitle(environment->m_name.ToQString());
}
