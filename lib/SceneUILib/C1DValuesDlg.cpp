/*
 * Edits two numbers in line edits and reports what the user typed through ValuesChanged. SetField
 * fills a field from outside and remembers the number and whether it was blank. Pressing Return
 * reads the field, remembers the new number and emits it; losing focus takes the same path, but
 * only when the number differs from the remembered one. Escape writes the remembered state back
 * into both fields without emitting anything.
 */
#include "C1DValuesDlg.h"

#include "DoubleRoundUp.h"
#include "GUT_LineEdit.h"
#include "RM_Image.h"
#include "SUI_Strings.h"
#include "SUI_ValueText.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace {
QLabel* AxisImage(QWidget* parent, char const* name)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(RM_LoadFadeWhiteImage(
        UT_String(name), RM_FadeNormal, parent->palette().color(QPalette::Window).rgb())));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

C1DValuesDlg::C1DValuesDlg(QWidget* parent) : UI_MultipleDirectionWidgetInterface(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 20);
    auto* title = new QLabel(SUI_String("IDS_SUI_1DVALUESDLG_FUNCTION_VALUES"), this);
    title->setAlignment(Qt::Alignment(1156));
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(AxisImage(this, "icons/SceneUILib/x_axis.png"), 1, 0);
    m_frame = new GUT_LineEdit(this, QStringLiteral("frame"));
    m_frame->setFixedWidth(80);
    auto* frameValidator = new QDoubleValidator(m_frame);
    // The C locale fixes the point as decimal separator, whatever the user's own locale uses.
    frameValidator->setLocale(QLocale::c());
    m_frame->setValidator(frameValidator);
    grid->addWidget(m_frame, 1, 1);
    grid->addWidget(AxisImage(this, "icons/SceneUILib/y_axis.png"), 2, 0);
    m_value = new GUT_LineEdit(this, QStringLiteral("value"));
    m_value->setFixedWidth(80);
    m_value->setValidator(new DoubleRoundUp(m_value, _iDecimals));
    grid->addWidget(m_value, 2, 1);
    connect(m_frame, &QLineEdit::returnPressed, this, &C1DValuesDlg::OnFrameReturnPressed);
    connect(m_value, &QLineEdit::returnPressed, this, &C1DValuesDlg::OnValueReturnPressed);
    connect(m_frame, &GUT_LineEdit::lostFocus, this, &C1DValuesDlg::OnFrameLostFocus);
    connect(m_value, &GUT_LineEdit::lostFocus, this, &C1DValuesDlg::OnValueLostFocus);
}

C1DValuesDlg::~C1DValuesDlg() = default;

void C1DValuesDlg::SetField(enFields_t field, double value, bool blank)
{
    GUT_LineEdit* edit = GetLineEdit(field);
    if (!edit)
        return;
    // Setting the text from code raises no returnPressed, so filling a field does not come back as
    // ValuesChanged.
    edit->setText(SUI_ValueText(value, blank));
    if (field == kFrame) {
        m_lastFrame = value;
        m_frameBlank = blank;
    } else {
        m_lastValue = value;
        m_valueBlank = blank;
    }
}

double C1DValuesDlg::GetField(enFields_t field) const
{
    GUT_LineEdit* edit = GetLineEdit(field);
    return edit ? SUI_ValueOf(edit->text()) : 0.0;
}

void C1DValuesDlg::EnableField(enFields_t field, bool enable)
{
    if (GUT_LineEdit* edit = GetLineEdit(field))
        edit->setEnabled(enable);
}

GUT_LineEdit* C1DValuesDlg::GetLineEdit(enFields_t field) const
{
    switch (field) {
    case kFrame:
        return m_frame;
    case kValue:
        return m_value;
    }
    return nullptr;
}

void C1DValuesDlg::OnFrameReturnPressed()
{
    const double v = GetField(kFrame);
    // The number is remembered before the signal goes out. After 12 is typed over 10 and Return is
    // pressed, a later loss of focus compares 12 with 12 and emits nothing more. It also lets a
    // slot that calls SetField during the signal have the last word.
    m_lastFrame = v;
    m_frameBlank = false;
    Q_EMIT ValuesChanged(kFrame, v);
}

void C1DValuesDlg::OnValueReturnPressed()
{
    QString text = m_value->text();
    // The cast relies on the constructor giving m_value a DoubleRoundUp; another validator type
    // there would break it. The text goes back into the field before GetField reads it, so the
    // emitted number is the one displayed.
    static_cast<DoubleRoundUp const*>(m_value->validator())->roundDouble(text);
    m_value->setText(text);
    const double v = GetField(kValue);
    m_lastValue = v;
    m_valueBlank = false;
    Q_EMIT ValuesChanged(kValue, v);
}

// A field still showing "---" reads as 0; leaving it untouched changes nothing.
void C1DValuesDlg::OnFrameLostFocus()
{
    if (m_frameBlank && m_frame->text() == SUI_ValueText(0.0, true))
        return;
    if (GetField(kFrame) != m_lastFrame)
        OnFrameReturnPressed();
}

void C1DValuesDlg::OnValueLostFocus()
{
    if (m_valueBlank && m_value->text() == SUI_ValueText(0.0, true))
        return;
    if (GetField(kValue) != m_lastValue)
        OnValueReturnPressed();
}

void C1DValuesDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        SetField(kFrame, m_lastFrame, m_frameBlank);
        SetField(kValue, m_lastValue, m_valueBlank);
        event->accept();
        return;
    }
    // Other keys are left unaccepted so that they travel on to the parent widget.
    event->ignore();
}
