/*
 * Shows a colour and lets the shared colour panel edit it. The colour has no field of its own: it
 * is the palette entry of the background role, which SetColor writes and GetColor and painting
 * read. A click runs ChangeColor, which makes this label the panel's listener; the panel's changes
 * come back through OnColorPickerChange, which stores the colour before emitting ColorChanged.
 */
#include "UI_ColorLabel.h"

#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerCtrl.h"

#include <QPainter>

UI_ColorLabel::UI_ColorLabel(QWidget* parent, const char* name) : QToolButton(parent)
{
    setObjectName(QString::fromUtf8(name));
    connect(this, &QToolButton::clicked, this, &UI_ColorLabel::ChangeColor);
}

UI_ColorLabel::~UI_ColorLabel()
{
    if (!m_pickerLinked)
        return;
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    // Another label may have taken the link since.
    if (picker.GetListener() == this)
        picker.SetListener(nullptr, false);
    picker.Hide();
}

void UI_ColorLabel::SetColor(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, backgroundRole(), colour);
    setPalette(palette);
    update();
}

// The reference points into the widget's palette, so copy the colour if it must outlast a later
// SetColor, as ChangeColor does.
const QColor& UI_ColorLabel::GetColor() const
{
    return palette().color(backgroundRole());
}

void UI_ColorLabel::ChangeColor()
{
    CM_SingleVersionColor colour(UT_String(), CM_Color::kSolid, CM_ColorId_t(-1), false);
    const QColor current = GetColor();
    // The panel gets a colour with a single marker at position 0.0. Alpha is fixed at 255, so a
    // translucent swatch is handed over as opaque.
    colour.GetColor().AddColorMarker(colour.GetStyle(),
                                     CM_GradientData(0.0,
                                                     CM_Rgba(static_cast<unsigned char>(current.red()),
                                                             static_cast<unsigned char>(current.green()),
                                                             static_cast<unsigned char>(current.blue()), 255),
                                                     0));
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    picker.SetListener(this, colour, false);
    picker.Show();
    m_pickerLinked = true;
}

void UI_ColorLabel::OnColorPickerChange(const CM_SingleVersionColor& colour)
{
    const CM_Rgba rgba = colour.GetColor().GetColor(colour.GetStyle());
    const QColor received(rgba.r, rgba.g, rgba.b, 255);
    SetColor(received);
    Q_EMIT ColorChanged(received);
}

void UI_ColorLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetColor());
    // A one-pixel outline reaches one pixel beyond the rectangle's size: for a 20 by 20 label,
    // drawing 19 by 19 covers pixels 0 to 19 and keeps the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
