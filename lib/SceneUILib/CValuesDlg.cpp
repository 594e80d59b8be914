/*
 * Shows six numbers in line edits and turns the user's edits into ValuesChanged signals. SetField
 * writes the text and remembers the value and its unset state as the baseline. Return commits a
 * field at once, while losing focus commits it only if the text now reads differently from the
 * baseline. Escape writes the baseline back into the fields without a signal. The same labels and
 * edits are laid out again by UpdateLayout when the direction changes.
 */
#include "CValuesDlg.h"

#include "C1DValuesDlg.h"
#include "DoubleRoundUp.h"
#include "GUT_LineEdit.h"
#include "RM_Image.h"
#include "SUI_Strings.h"
#include "SUI_ValueText.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace {
QLabel* IconLabel(QWidget* parent, char const* name)
{
    auto* label = new QLabel(parent);
    label->setPixmap(RM_LoadPixmap(UT_String(name)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* TitleLabel(QWidget* parent, char const* id)
{
    auto* label = new QLabel(SUI_String(id), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

CValuesDlg::CValuesDlg(QWidget* parent) : UI_MultipleDirectionWidgetInterface(parent), m_parent(parent)
{
    m_title = TitleLabel(this, "IDS_SUI_VALUESDLG_FUNCTION_VALUES");
    m_leftTitle = TitleLabel(this, "IDS_SUI_VALUESDLG_LEFT");
    m_rightTitle = TitleLabel(this, "IDS_SUI_VALUESDLG_RIGHT");
    m_frameIcon = IconLabel(this, "icons/SceneUILib/x_axis.png");
    m_valueIcon = IconLabel(this, "icons/SceneUILib/y_axis.png");
    m_leftDistIcon = IconLabel(this, "icons/SceneUILib/dist.png");
    m_rightDistIcon = IconLabel(this, "icons/SceneUILib/dist.png");
    m_leftAngleIcon = IconLabel(this, "icons/SceneUILib/angle.png");
    m_rightAngleIcon = IconLabel(this, "icons/SceneUILib/angle.png");
    static char const* const names[kFieldCount] = {"frame", "value", "dist1", "angle1", "dist2", "angle2"};
    for (int i = 0; i < kFieldCount; ++i) {
        auto* edit = new GUT_LineEdit(this, QString::fromUtf8(names[i]));
        edit->setFixedWidth(80);
        if (i == kFrame) {
            // The C locale makes the point the decimal separator, whatever the user's regional
            // settings.
            auto* validator = new QDoubleValidator(edit);
            validator->setLocale(QLocale::c());
            edit->setValidator(validator);
        } else {
            edit->setValidator(new DoubleRoundUp(edit, C1DValuesDlg::_iDecimals));
        }
        m_edits[i] = edit;
    }
    // Needs the labels and edits created above, since it places them by pointer.
    UpdateLayout();
    using Slot = void (CValuesDlg::*)();
    // Both tables are indexed by field, so their order must follow enFields_t.
    static const Slot returns[kFieldCount] = {
        &CValuesDlg::OnFrameReturnPressed, &CValuesDlg::OnValueReturnPressed,
        &CValuesDlg::OnDist1ReturnPressed, &CValuesDlg::OnAngle1ReturnPressed,
        &CValuesDlg::OnDist2ReturnPressed, &CValuesDlg::OnAngle2ReturnPressed};
    static const Slot losses[kFieldCount] = {&CValuesDlg::OnFrameLostFocus, &CValuesDlg::OnValueLostFocus,
                                             &CValuesDlg::OnDist1LostFocus, &CValuesDlg::OnAngle1LostFocus,
                                             &CValuesDlg::OnDist2LostFocus, &CValuesDlg::OnAngle2LostFocus};
    for (int i = 0; i < kFieldCount; ++i) {
        connect(m_edits[i], &QLineEdit::returnPressed, this, returns[i]);
        connect(m_edits[i], &GUT_LineEdit::lostFocus, this, losses[i]);
    }
}

CValuesDlg::~CValuesDlg() = default;

// Programmatic setText raises neither returnPressed nor a commit, so a controller can call this
// from a ValuesChanged slot without looping.
void CValuesDlg::SetField(enFields_t field, double value, bool unset)
{
    if (!IsField(field))
        return;
    m_edits[field]->setText(SUI_ValueText(value, unset));
    m_values[field] = value;
    m_unset[field] = unset;
}

double CValuesDlg::GetField(enFields_t field) const
{
    // Reads the text now in the edit, which may be typed but not yet committed, rather than the
    // stored value.
    return IsField(field) ? SUI_ValueOf(m_edits[field]->text()) : 0.0;
}

GUT_LineEdit* CValuesDlg::GetLineEdit(enFields_t field) const
{
    return IsField(field) ? m_edits[field] : nullptr;
}

void CValuesDlg::EnableField(enFields_t field, bool enable)
{
    if (IsField(field))
        m_edits[field]->setEnabled(enable);
}

void CValuesDlg::EnableBezierFields(bool enable)
{
    // Relies on the four handle fields being contiguous in the enum, 2 to 5.
    for (int i = kDist1; i <= kAngle2; ++i)
        m_edits[i]->setEnabled(enable);
}

void CValuesDlg::Commit(enFields_t field)
{
    GUT_LineEdit* edit = m_edits[field];
    // The frame field has a plain QDoubleValidator, so the cast yields null there and its text is
    // left as typed.
    if (auto const* round = qobject_cast<DoubleRoundUp const*>(edit->validator())) {
        QString text = edit->text();
        round->roundDouble(text);
        edit->setText(text);
    }
    // The baseline is stored before the signal, so a slot that answers with SetField has the last
    // word. It also keeps the focus loss after a Return from committing the same number twice.
    m_values[field] = GetField(field);
    m_unset[field] = false;
    Q_EMIT ValuesChanged(field, m_values[field]);
}

void CValuesDlg::ReturnPressed(enFields_t field)
{
    Commit(field);
    // Comes after Commit because setText drops any selection.
    m_edits[field]->selectAll();
}

// A field still showing "---" reads as 0; leaving it untouched changes nothing.
void CValuesDlg::LostFocus(enFields_t field)
{
    GUT_LineEdit* edit = m_edits[field];
    const bool untouchedUnset = m_unset[field] && edit->text() == SUI_ValueText(0.0, true);
    if (!untouchedUnset && m_values[field] != GetField(field))
        Commit(field);
    edit->deselect();
    edit->setCursorPosition(0);
}

void CValuesDlg::keyPressEvent(QKeyEvent* event)
{
    // Other keys are ignored so that they travel on to the parent widget.
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    for (int i = 0; i < kFieldCount; ++i)
        SetField(enFields_t(i), m_values[i], m_unset[i]);
}

void CValuesDlg::UpdateLayout()
{
    // A widget holds one top-level layout, so the old one must go before a new one is attached.
    // Deleting it also deletes its nested grids but not the labels and edits, which belong to this
    // widget. On the first call the pointer is null and nothing happens.
    delete m_layout;
    QBoxLayout* box = layoutDirection() == eHorizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(3);
    auto grid = [&](QLabel* title, QLabel* icon1, QWidget* edit1, QLabel* icon2, QWidget* edit2) {
        auto* g = new QGridLayout;
        g->setContentsMargins(1, 1, 1, 1);
        g->setSpacing(1);
        // The title spans both columns; each row below pairs an icon with its edit.
        g->addWidget(title, 0, 0, 1, 2);
        g->addWidget(icon1, 1, 0, Qt::AlignCenter);
        g->addWidget(edit1, 1, 1);
        g->addWidget(icon2, 2, 0, Qt::AlignCenter);
        g->addWidget(edit2, 2, 1);
        box->addLayout(g);
        return g;
    };
    grid(m_title, m_frameIcon, m_edits[kFrame], m_valueIcon, m_edits[kValue])->setColumnMinimumWidth(0, 20);
    grid(m_leftTitle, m_leftDistIcon, m_edits[kDist1], m_leftAngleIcon, m_edits[kAngle1]);
    grid(m_rightTitle, m_rightDistIcon, m_edits[kDist2], m_rightAngleIcon, m_edits[kAngle2]);
    box->addStretch();
    m_layout = box;
}
