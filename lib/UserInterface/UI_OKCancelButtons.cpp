/*
 * Places the two buttons by fixed geometry instead of a layout and passes their clicks on as
 * clickedOK and clickedCancel, so that a form need not connect to the buttons themselves.
 */
#include "UI_OKCancelButtons.h"

#include "UT_LoadString.h"

#include <QPushButton>

UI_OKCancelButtons::UI_OKCancelButtons(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(QString::fromUtf8(name));
    // Made in tab order: Cancel, then OK.
    m_cancel =
        new QPushButton(UT_LoadString(UT_String("IDS_BTNCANCEL_TEXT"), "UI_Strings").ToQString(), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok = new QPushButton(UT_LoadString(UT_String("IDS_BTNOK_TEXT"), "UI_Strings").ToQString(), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));

    // Both buttons get the larger width and height: hints of 80 x 24 and 100 x 26 make two buttons
    // of 100 x 26 in a widget of 200 x 26.
    const QSize size = m_ok->sizeHint().expandedTo(m_cancel->sizeHint());
    m_sizeHint = QSize(2 * size.width(), size.height());
    setFixedSize(m_sizeHint);
    m_cancel->setGeometry(0, 0, size.width(), size.height());
    m_ok->setGeometry(size.width(), 0, size.width(), size.height());

    SetOKDefault(true);
    // An auto-default button becomes the default when it gets the focus, which would take that
    // role from OK.
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &UI_OKCancelButtons::clickedOK);
    connect(m_cancel, &QPushButton::clicked, this, &UI_OKCancelButtons::clickedCancel);
}

void UI_OKCancelButtons::SetOKDefault(bool isDefault)
{
    m_ok->setDefault(isDefault);
    m_ok->setAutoDefault(isDefault);
}

void UI_OKCancelButtons::setPaletteBackgroundColor(const QColor& color)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel)}) {
        QPalette palette = widget->palette();
        // The role is asked of each widget, since a push button and a plain widget paint their
        // backgrounds from different palette roles.
        palette.setColor(widget->backgroundRole(), color);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

void UI_OKCancelButtons::EnableBtnOK(bool enable)
{
    m_ok->setEnabled(enable);
}

void UI_OKCancelButtons::EnableBtnCancel(bool enable)
{
    m_cancel->setEnabled(enable);
}
