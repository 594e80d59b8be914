/*
 * Builds the colour picker window from an embedded QColorDialog and an accessory form with the
 * gradient controls, and links both to the picker proxy. User input goes from the widgets through
 * the slots to the proxy. Values to be shown come in through SetCurrentColor and RedrawGradient,
 * which set the widgets directly. The gradient and its selected marker stay with the proxy; the
 * getters at the end only forward to it. Colour changes are reported from Show until Hide.
 */
#include "CUI_ColorPanelController.h"

#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerQt.h"
#include "CUI_ColorRectView.h"
#include "CUI_GradientView.h"
#include "CUI_WidgetClasses.h"
#include "UI_DialogController.h"
#include "UI_WidgetFactory.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QVBoxLayout>

CUI_ColorPanelController::CUI_ColorPanelController(CUI_ColorPickerQt* proxy)
    : m_proxy(proxy), m_window(std::make_unique<QWidget>(nullptr, Qt::Tool))
{
    m_window->setObjectName(QStringLiteral("CUI_ColorPanel"));
    m_window->setWindowTitle(QColorDialog::tr("Select Color"));
    auto* layout = new QVBoxLayout(m_window.get());
    m_colorPanel = new QColorDialog(m_window.get());
    m_colorPanel->setObjectName(QStringLiteral("colorPanel"));
    // A QDialog is a window of its own by default; as a plain widget it can sit in the layout.
    m_colorPanel->setWindowFlags(Qt::Widget);
    // A native dialog could not be embedded. Without buttons there is nothing to confirm, so each
    // change is reported at once.
    m_colorPanel->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
    layout->addWidget(m_colorPanel);
    m_extraPanel = LoadAccessoryView();
    if (m_extraPanel) {
        layout->addWidget(m_extraPanel);
        m_extraPanel->hide();
    }
    // Changing the window flags hides a widget, so it needs an explicit show(). Nothing appears
    // yet, because the enclosing window is still hidden.
    m_colorPanel->show();
}

// Destroying m_window also deletes the colour dialog and the accessory form, which are its
// children, so the raw pointers to them must not be deleted separately.
CUI_ColorPanelController::~CUI_ColorPanelController() = default;

QWidget* CUI_ColorPanelController::LoadAccessoryView()
{
    // Has to come before LoadForm, which can build the custom views only once their class names
    // are registered.
    CUI_RegisterWidgetClasses();
    QWidget* view = UI_WidgetFactory::LoadForm(kFormPath, m_window.get());
    if (!view)
        return nullptr;
    UI_DialogController::LoadToolTips(view);
    m_colorRectView = view->findChild<CUI_ColorRectView*>(QStringLiteral("m_colorRectView"));
    m_gradientView = view->findChild<CUI_GradientView*>(QStringLiteral("m_gradientView"));
    m_colorType = view->findChild<QCheckBox*>(QStringLiteral("m_colorType"));
    m_colorName = view->findChild<QLineEdit*>(QStringLiteral("m_colorName"));
    if (m_colorRectView)
        m_colorRectView->SetParent(this);
    if (m_gradientView)
        m_gradientView->SetParent(this);
    // The button ids carry the meaning: 0 is linear and 1 is circular. onGradientTypeChange and
    // RedrawGradient rely on the same numbers.
    m_gradientType = new QButtonGroup(this);
    if (auto* linear = view->findChild<QAbstractButton*>(QStringLiteral("m_linearGradient")))
        m_gradientType->addButton(linear, 0);
    if (auto* circular = view->findChild<QAbstractButton*>(QStringLiteral("m_circularGradient")))
        m_gradientType->addButton(circular, 1);
    // Clicks only: showing a colour sets these without reporting.
    connect(m_gradientType, &QButtonGroup::idClicked, this, &CUI_ColorPanelController::onGradientTypeChange);
    if (m_colorType)
        connect(m_colorType, &QCheckBox::clicked, this, &CUI_ColorPanelController::onGradientChange);
    if (m_colorName) {
        m_colorName->setReadOnly(true);
        connect(m_colorName, &QLineEdit::editingFinished, this, &CUI_ColorPanelController::onNameChange);
    }
    return view;
}

void CUI_ColorPanelController::SetGradientControlsEnabled(bool enable)
{
    if (m_colorRectView)
        m_colorRectView->setEnabled(enable);
    if (m_gradientView)
        m_gradientView->setEnabled(enable);
    for (QAbstractButton* button : m_gradientType->buttons())
        button->setEnabled(enable);
}

void CUI_ColorPanelController::SetCurrentColor(const CM_SingleVersionColor& colour, bool gradient)
{
    SetCurrentColor(colour.GetColor().GetColor(colour.GetStyle()), colour.GetColor().m_name, gradient);
}

void CUI_ColorPanelController::SetCurrentColor(const CM_Rgba& rgba, const UT_String& name, bool gradient)
{
    m_colorPanel->setCurrentColor(QColor(rgba.r, rgba.g, rgba.b, rgba.a));
    // setChecked() does not emit clicked(), so onGradientChange is not run and the gradient
    // controls have to be switched separately below.
    if (m_colorType)
        m_colorType->setChecked(gradient);
    SetGradientControlsEnabled(gradient);
    if (m_colorName)
        m_colorName->setText(name.ToQString());
}

void CUI_ColorPanelController::setEnabled(bool enable)
{
    // Disabling closes the window, but enabling does not open it again; that takes a call to Show.
    if (!enable)
        Hide();
}

void CUI_ColorPanelController::EnableGradientAndName(bool enable)
{
    if (enable == m_wantGradient)
        return;
    if (m_extraPanel)
        m_extraPanel->setVisible(enable);
    // Opacity is offered only with gradients allowed.
    m_colorPanel->setOption(QColorDialog::ShowAlphaChannel, enable);
    m_wantGradient = enable;
}

void CUI_ColorPanelController::Show()
{
    // Qt would add a second connection on a repeated Show, and each change would then be reported
    // twice. Disconnecting first keeps exactly one, even if the user closed the window without
    // Hide being called.
    disconnect(m_colorPanel, &QColorDialog::currentColorChanged, this,
               &CUI_ColorPanelController::onColorChange);
    connect(m_colorPanel, &QColorDialog::currentColorChanged, this, &CUI_ColorPanelController::onColorChange);
    m_window->show();
    m_window->raise();
}

void CUI_ColorPanelController::Hide()
{
    m_window->close();
    disconnect(m_colorPanel, &QColorDialog::currentColorChanged, this,
               &CUI_ColorPanelController::onColorChange);
}

void CUI_ColorPanelController::onColorChange(const QColor& colour)
{
    // The components lie between 0 and 255, so the casts to unsigned char lose nothing.
    const QColor rgb = colour.toRgb();
    m_proxy->ColorPicked(
        CM_Rgba(static_cast<unsigned char>(rgb.red()), static_cast<unsigned char>(rgb.green()),
                static_cast<unsigned char>(rgb.blue()), static_cast<unsigned char>(rgb.alpha())));
}

void CUI_ColorPanelController::onGradientChange()
{
    const bool gradient = m_colorType && m_colorType->isChecked();
    m_proxy->OnGradient(gradient);
    SetGradientControlsEnabled(gradient);
}

void CUI_ColorPanelController::onGradientTypeChange()
{
    // Changes the proxy's gradient in place, if it has one, and only then notifies, so that
    // listeners read the new type. If no button is checked, checkedId() is -1 and the type becomes
    // linear.
    if (CM_SingleVersionColor* gradient = getGrad())
        gradient->GetColor().ChangeColorType(m_gradientType->checkedId() == 1 ? CM_Color::kCircularGradient
                                                                              : CM_Color::kLinearGradient);
    m_proxy->NotifyCtrl();
    if (m_colorRectView)
        m_colorRectView->update();
    if (m_gradientView)
        m_gradientView->update();
}

void CUI_ColorPanelController::RedrawGradient()
{
    // Checking the button from code does not emit idClicked, so showing the type does not come
    // back as a user change.
    const int row = m_proxy->GetColorType() == CM_Color::kCircularGradient ? 1 : 0;
    if (QAbstractButton* button = m_gradientType->button(row))
        button->setChecked(true);
    if (m_colorRectView)
        m_colorRectView->update();
    if (m_gradientView)
        m_gradientView->update();
}

CM_SingleVersionColor* CUI_ColorPanelController::getGrad()
{
    return m_proxy->GetGrad();
}

int CUI_ColorPanelController::getSelectedMarkerID() const
{
    return m_proxy->GetSelectedMarkerID();
}

void CUI_ColorPanelController::setSelectedMarker(int id)
{
    m_proxy->SetSelectedMarker(id);
}

bool CUI_ColorPanelController::getSelectedGradientData(CM_GradientData& marker) const
{
    return m_proxy->GetSelectedGradientData(marker);
}
