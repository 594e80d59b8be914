/*
 * Runs the offset tint and the blend tint from one form; which listener is set decides the ranges,
 * the starting values and the kind of notification. A slider or line edit change first updates its
 * partner with signals blocked, then builds a CM_TintOffsetParam from the sliders and passes it to
 * NotifyParent. The sliders are the source of every value, and the line edits only feed or mirror
 * them. Each notification carries the palette copy made at the start, so previews do not add up.
 * The copy must exist before InitInterface, which already notifies the listener.
 */
#include "CUI_TintOffsetDlg.h"

#include "CM_Palette.h"
#include "CUI_DrawHelperQt.h"
#include "CUI_TintBlendDlgInterface.h"
#include "CUI_TintOffsetDlgInterface.h"
#include "DB_CopyObject.h"
#include "DB_Exception.h"
#include "UT_ColorMath.h"
#include "UT_LoadString.h"
#include "signalBlockerHelper.h"

#include <QButtonGroup>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

#include <cmath>

namespace {
// The starting values a page or the tint leaves alone.
constexpr int kOffsetAlpha = 0, kOffsetBlending = 100;
// A blend starts half way towards an opaque colour, whereas an offset starts at full strength,
// with its alpha offset at zero.
constexpr int kBlendAlpha = 255, kBlendBlending = 50;

// The blending slider's whole percentage back from an amount it gave: the
// amount is that value / 100 in single precision, which times 100 can fall
// just below the whole number (53 gives 52.99...), so it is rounded, not
// truncated.
int PercentOf(float amount)
{
    return static_cast<int>(std::lround(amount * 100.0));
}
} // namespace

CUI_TintOffsetDlg::CUI_TintOffsetDlg(QWidget* parent, CUI_TintOffsetDlgInterface* listener,
                                     CM_Palette* palette)
    : UI_DialogController(parent, "CUI_TintOffsetDlg"), m_offsetListener(listener)
{
    // The order matters: InitInterface calls the listener with this copy while the constructor is
    // still running, so the listener must be ready before the dialog is created.
    SetPalette(palette);
    InitInterface(parent);
}

CUI_TintOffsetDlg::CUI_TintOffsetDlg(QWidget* parent, CUI_TintBlendDlgInterface* listener,
                                     CM_Palette* palette)
    : UI_DialogController(parent, "CUI_TintOffsetDlg"), m_blendListener(listener)
{
    SetPalette(palette);
    InitInterface(parent);
}

// Defined here, where CM_Palette is a complete type, because the unique_ptr to it has to delete
// the copy; the header only declares the class.
CUI_TintOffsetDlg::~CUI_TintOffsetDlg() = default;

// Replaces the copy that is handed to the listener. A null palette or a failed copy leaves it
// null, and the listener is then called with a null palette.
void CUI_TintOffsetDlg::SetPalette(CM_Palette* palette)
{
    m_sourcePalette.reset();
    if (!palette)
        return;
    CM_Palette* copy = nullptr;
    try {
        DB_CopyObject(palette, copy, nullptr, AS_DopeSheetId(-1));
    } catch (const DB_Exception&) {
        copy = nullptr;
    }
    m_sourcePalette.reset(copy);
}

// A control the form lacks stays null; the methods that use the sliders test for that, and ValueOf
// reads a missing one as 0.
void CUI_TintOffsetDlg::FindControls()
{
    QDialog* dialog = GetDialog();
    const auto slider = [dialog](const char* name) {
        return dialog->findChild<QSlider*>(QString::fromUtf8(name));
    };
    const auto edit = [dialog](const char* name) {
        return dialog->findChild<QLineEdit*>(QString::fromUtf8(name));
    };
    m_colorBox = dialog->findChild<QLabel*>(QStringLiteral("colorBox"));
    m_alpha = {slider("alphaSlider"), edit("alphaLineEdit")};
    m_blending = {slider("blendingSlider"), edit("blendingLineEdit")};
    m_red = {slider("rSlider"), edit("rLineEdit")};
    m_green = {slider("gSlider"), edit("gLineEdit")};
    m_blue = {slider("bSlider"), edit("bLineEdit")};
    m_hue = {slider("hSlider"), edit("hLineEdit")};
    m_saturation = {slider("sSlider"), edit("sLineEdit")};
    m_value = {slider("vSlider"), edit("vLineEdit")};
    m_widgetStack = dialog->findChild<QStackedWidget*>(QStringLiteral("widgetStack"));
}

// Prepares a slider and line edit pair, and does nothing unless both exist. With showStart false
// the start value is ignored, and the slider keeps the form's value as far as the new range
// allows.
void CUI_TintOffsetDlg::Setup(const Control& control, int minimum, int maximum, int start, bool showStart)
{
    if (!control.slider || !control.lineEdit)
        return;
    const signalBlockerHelper<QSlider> blockSlider(control.slider);
    const signalBlockerHelper<QLineEdit> blockEdit(control.lineEdit);
    // The range comes before the value, since a slider clamps what it is given: 255 set while the
    // maximum is still 100 would stay at 100.
    control.slider->setRange(minimum, maximum);
    // The line edit is the validator's parent and deletes it.
    control.lineEdit->setValidator(new QIntValidator(minimum, maximum, control.lineEdit));
    if (showStart) {
        control.slider->setValue(start);
        control.lineEdit->setText(QString::number(start));
    }
}

// Loads the form, sets ranges and starting values, sends the first notifications and only then
// connects the controls. Connecting last keeps the setup from running the slots; if the form does
// not load, the listener is not called at all.
void CUI_TintOffsetDlg::InitInterface(QWidget* parent)
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    FindControls();
    if (m_colorBox)
        m_colorBox->setFixedSize(22, 22);
    if (m_blending.lineEdit)
        m_blending.lineEdit->setValidator(new QIntValidator(0, 100, m_blending.lineEdit));
    const bool blend = IsBlend();
    dialog->setWindowTitle(
        UT_LoadString(UT_String(blend ? "IDS_CUI_TINT_BLEND" : "IDS_CUI_TINT_OFFSET"), "CUI_Strings")
            .ToQString());
    if (m_colorBox)
        m_colorBox->setVisible(blend);
    // Offsets can go either way, so red runs from -255 to 255; a blend colour is an actual colour,
    // so its red runs from 0 to 255.
    const int low = blend ? 0 : -255;
    Setup(m_alpha, low, 255, blend ? kBlendAlpha : kOffsetAlpha, true);
    if (m_blending.slider) {
        const signalBlockerHelper<QSlider> blockSlider(m_blending.slider);
        const signalBlockerHelper<QLineEdit> blockEdit(m_blending.lineEdit);
        const int start = blend ? kBlendBlending : kOffsetBlending;
        m_blending.slider->setValue(start);
        if (m_blending.lineEdit)
            m_blending.lineEdit->setText(QString::number(start));
    }
    for (const Control* colour : {&m_red, &m_green, &m_blue})
        Setup(*colour, low, 255, 0, false);
    Setup(m_hue, blend ? 0 : -360, 360, 0, false);
    // A blend starts with full saturation and value, so that the hue slider alone gives a vivid
    // colour: hue 0 is pure red. With both at 0 every hue would be black.
    Setup(m_saturation, blend ? 0 : -100, 100, blend ? 100 : 0, true);
    Setup(m_value, blend ? 0 : -100, 100, blend ? 100 : 0, true);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));

    // The listener sees the starting values before the user touches anything.
    OnRGBHSVSwitch(0);
    Reset();
    CM_TintOffsetParam param;
    SetCurrentParam(param);
    NotifyParent(param, false);

    auto* group = new QButtonGroup(dialog);
    // The button ids double as page indexes of the widget stack and as the argument of
    // OnRGBHSVSwitch: 0 is the RGB page, 1 the HSV page.
    if (auto* rgb = dialog->findChild<QRadioButton*>(QStringLiteral("rgbRadioButton")))
        group->addButton(rgb, 0);
    if (auto* hsv = dialog->findChild<QRadioButton*>(QStringLiteral("hsvRadioButton")))
        group->addButton(hsv, 1);
    // Checking a button from code does not emit idClicked, so this causes no further notification.
    if (QAbstractButton* rgb = group->button(0))
        rgb->setChecked(true);
    if (m_widgetStack) {
        m_widgetStack->setCurrentIndex(0);
        connect(group, &QButtonGroup::idClicked, m_widgetStack, &QStackedWidget::setCurrentIndex);
    }
    connect(group, &QButtonGroup::idClicked, this, &CUI_TintOffsetDlg::OnRGBHSVSwitch);

    // Joins both halves of a control to their slots; either half may be missing.
    const auto connectControl = [this](const Control& control, void (CUI_TintOffsetDlg::*onSlider)(int),
                                       void (CUI_TintOffsetDlg::*onText)(const QString&)) {
        if (control.slider)
            connect(control.slider, &QSlider::valueChanged, this, onSlider);
        if (control.lineEdit)
            connect(control.lineEdit, &QLineEdit::textChanged, this, onText);
    };
    connectControl(m_red, &CUI_TintOffsetDlg::OnRGBRedSlider, &CUI_TintOffsetDlg::OnRGBRedLineEdit);
    connectControl(m_green, &CUI_TintOffsetDlg::OnRGBGreenSlider, &CUI_TintOffsetDlg::OnRGBGreenLineEdit);
    connectControl(m_blue, &CUI_TintOffsetDlg::OnRGBBlueSlider, &CUI_TintOffsetDlg::OnRGBBlueLineEdit);
    connectControl(m_hue, &CUI_TintOffsetDlg::OnHSVHSlider, &CUI_TintOffsetDlg::OnHSVHLineEdit);
    connectControl(m_saturation, &CUI_TintOffsetDlg::OnHSVSSlider, &CUI_TintOffsetDlg::OnHSVSLineEdit);
    connectControl(m_value, &CUI_TintOffsetDlg::OnHSVVSlider, &CUI_TintOffsetDlg::OnHSVVLineEdit);
    connectControl(m_alpha, &CUI_TintOffsetDlg::OnAlphaSlider, &CUI_TintOffsetDlg::OnAlphaLineEdit);
    connectControl(m_blending, &CUI_TintOffsetDlg::OnBlendingSlider, &CUI_TintOffsetDlg::OnBlendingLineEdit);
    dialog->adjustSize();
}

namespace {
// Lets the record be built from an incomplete form: a missing slider counts as 0.
int ValueOf(const QSlider* slider)
{
    return slider ? slider->value() : 0;
}
} // namespace

// Converts slider units to record units: hue stays in degrees, while percentages become fractions,
// so a saturation of 40 becomes 0.4 and a blending of 53 becomes 0.53. Only the member for the
// chosen mode is filled; the other keeps what the record held.
void CUI_TintOffsetDlg::SetCurrentParam(CM_TintOffsetParam& param)
{
    param.alphaOffset = ValueOf(m_alpha.slider);
    param.amount = static_cast<float>(ValueOf(m_blending.slider)) / 100.0f;
    if (m_rgbMode) {
        param.mode = CM_TintOffsetParam::kRgb;
        param.rgb = {ValueOf(m_red.slider), ValueOf(m_green.slider), ValueOf(m_blue.slider)};
    } else {
        param.mode = CM_TintOffsetParam::kHsv;
        param.hsv = {static_cast<float>(ValueOf(m_hue.slider)),
                     static_cast<float>(ValueOf(m_saturation.slider)) / 100.0f,
                     static_cast<float>(ValueOf(m_value.slider)) / 100.0f};
    }
}

// Turns the record into one colour, whichever page it came from, and keeps it in m_blendColor even
// if the form has no colour box. It reads the values as a colour and not as offsets, which is why
// it is called only for the blend tint.
void CUI_TintOffsetDlg::UpdateColor(const CM_TintOffsetParam& param)
{
    const auto alpha = static_cast<unsigned char>(param.alphaOffset & 0xFF);
    if (param.mode == CM_TintOffsetParam::kHsv) {
        HSV hsv;
        hsv.hue = param.hsv.hue;
        hsv.saturation = param.hsv.saturation;
        hsv.value = param.hsv.value;
        unsigned long packed = 0;
        HSVtoRGB(hsv, packed);
        // HSVtoRGB packs red in the lowest byte, then green, then blue: 0x0000FF gives red 255,
        // green 0, blue 0.
        m_blendColor = CM_Rgba(static_cast<unsigned char>(packed & 0xFF),
                               static_cast<unsigned char>((packed >> 8) & 0xFF),
                               static_cast<unsigned char>((packed >> 16) & 0xFF), alpha);
    } else {
        m_blendColor = CM_Rgba(static_cast<unsigned char>(param.rgb.red & 0xFF),
                               static_cast<unsigned char>(param.rgb.green & 0xFF),
                               static_cast<unsigned char>(param.rgb.blue & 0xFF), alpha);
    }
    if (!m_colorBox)
        return;
    const QSize size = m_colorBox->contentsRect().size();
    // A pixmap of no size cannot be painted on, so an empty label area falls back to the size the
    // box is given in InitInterface.
    QPixmap pixmap(size.isEmpty() ? QSize(22, 22) : size);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted.
        QPainter painter(&pixmap);
        CUI_DrawHelperQt::DrawSolidColorRect(pixmap.rect(), painter, m_blendColor);
    }
    m_colorBox->setPixmap(pixmap);
}

// The one way out to the listener. Each constructor sets just one of the two pointers, so one
// branch at most applies. The offset listener gets the record itself; the blend listener gets a
// finished colour and a whole percentage, so 0.53 goes out as 53. UpdateColor must run first, or
// the listener would get the previous colour.
void CUI_TintOffsetDlg::NotifyParent(CM_TintOffsetParam& param, bool final)
{
    if (m_offsetListener) {
        m_offsetListener->OnTintOffset(m_sourcePalette.get(), param, final);
    } else if (m_blendListener) {
        UpdateColor(param);
        m_blendListener->OnTintBlend(m_sourcePalette.get(), m_blendColor, PercentOf(param.amount), final);
    }
}

// The mode follows from the controls that changed and not from m_rgbMode; alpha and amount are
// shared by both pages and are read afresh from their sliders.
void CUI_TintOffsetDlg::OnRgbChange(const CM_TintRgbParam& rgb)
{
    CM_TintOffsetParam param;
    param.alphaOffset = ValueOf(m_alpha.slider);
    param.amount = static_cast<float>(ValueOf(m_blending.slider)) / 100.0f;
    param.mode = CM_TintOffsetParam::kRgb;
    param.rgb = rgb;
    NotifyParent(param, false);
}

void CUI_TintOffsetDlg::OnHsvChange(const CM_TintHsvParam& hsv)
{
    CM_TintOffsetParam param;
    param.alphaOffset = ValueOf(m_alpha.slider);
    param.amount = static_cast<float>(ValueOf(m_blending.slider)) / 100.0f;
    param.mode = CM_TintOffsetParam::kHsv;
    param.hsv = hsv;
    NotifyParent(param, false);
}

// Sends no notification itself, so callers do that afterwards. The colour sliders keep their
// values; for a blend, the colour box is redrawn because the alpha or the page may have changed.
void CUI_TintOffsetDlg::Reset()
{
    const bool blend = IsBlend();
    Mirror(m_alpha, blend ? kBlendAlpha : kOffsetAlpha);
    Mirror(m_blending, blend ? kBlendBlending : kOffsetBlending);
    if (!blend)
        return;
    CM_TintOffsetParam param;
    SetCurrentParam(param);
    UpdateColor(param);
}

// Also used with a null slider by the slider slots, where the slider already has the value and
// only the text must follow. Without the blocking, the new text would run the line edit's slot and
// notify the listener a second time.
void CUI_TintOffsetDlg::Mirror(const Control& control, int value)
{
    if (control.slider && control.slider->value() != value) {
        const signalBlockerHelper<QSlider> block(control.slider);
        control.slider->setValue(value);
    }
    if (control.lineEdit) {
        const signalBlockerHelper<QLineEdit> block(control.lineEdit);
        control.lineEdit->setText(QString::number(value));
    }
}

// The blocking keeps the text as typed. When the user starts a negative number, "-" counts as 0;
// if the slider announced that change, its slot would write "0" over the minus sign.
void CUI_TintOffsetDlg::FromText(const Control& control, const QString& text)
{
    if (!control.slider)
        return;
    const signalBlockerHelper<QSlider> block(control.slider);
    // Not a number counts as 0; the slider holds the value in its range.
    control.slider->setValue(text.toInt());
}

void CUI_TintOffsetDlg::RgbChanged()
{
    OnRgbChange({ValueOf(m_red.slider), ValueOf(m_green.slider), ValueOf(m_blue.slider)});
}

void CUI_TintOffsetDlg::HsvChanged()
{
    OnHsvChange({static_cast<float>(ValueOf(m_hue.slider)),
                 static_cast<float>(ValueOf(m_saturation.slider)) / 100.0f,
                 static_cast<float>(ValueOf(m_value.slider)) / 100.0f});
}

// These two controls lie outside the colour pages, so the record is built for whichever page
// m_rgbMode names.
void CUI_TintOffsetDlg::AlphaOrBlendingChanged()
{
    CM_TintOffsetParam param;
    SetCurrentParam(param);
    NotifyParent(param, false);
}

// The slider slots share this order: text first, then the notification, which reads the slider's
// new value.
void CUI_TintOffsetDlg::OnRGBRedSlider(int value)
{
    Mirror({nullptr, m_red.lineEdit}, value);
    RgbChanged();
}

void CUI_TintOffsetDlg::OnRGBGreenSlider(int value)
{
    Mirror({nullptr, m_green.lineEdit}, value);
    RgbChanged();
}

void CUI_TintOffsetDlg::OnRGBBlueSlider(int value)
{
    Mirror({nullptr, m_blue.lineEdit}, value);
    RgbChanged();
}

// The line edit slots go the other way: the slider has to take the typed value before the
// notification, because the record is read from the sliders and not from the text.
void CUI_TintOffsetDlg::OnRGBRedLineEdit(const QString& text)
{
    FromText(m_red, text);
    RgbChanged();
}

void CUI_TintOffsetDlg::OnRGBGreenLineEdit(const QString& text)
{
    FromText(m_green, text);
    RgbChanged();
}

void CUI_TintOffsetDlg::OnRGBBlueLineEdit(const QString& text)
{
    FromText(m_blue, text);
    RgbChanged();
}

void CUI_TintOffsetDlg::OnHSVHSlider(int value)
{
    Mirror({nullptr, m_hue.lineEdit}, value);
    HsvChanged();
}

void CUI_TintOffsetDlg::OnHSVSSlider(int value)
{
    Mirror({nullptr, m_saturation.lineEdit}, value);
    HsvChanged();
}

void CUI_TintOffsetDlg::OnHSVVSlider(int value)
{
    Mirror({nullptr, m_value.lineEdit}, value);
    HsvChanged();
}

void CUI_TintOffsetDlg::OnHSVHLineEdit(const QString& text)
{
    FromText(m_hue, text);
    HsvChanged();
}

void CUI_TintOffsetDlg::OnHSVSLineEdit(const QString& text)
{
    FromText(m_saturation, text);
    HsvChanged();
}

void CUI_TintOffsetDlg::OnHSVVLineEdit(const QString& text)
{
    FromText(m_value, text);
    HsvChanged();
}

void CUI_TintOffsetDlg::OnAlphaSlider(int value)
{
    Mirror({nullptr, m_alpha.lineEdit}, value);
    AlphaOrBlendingChanged();
}

void CUI_TintOffsetDlg::OnAlphaLineEdit(const QString& text)
{
    FromText(m_alpha, text);
    AlphaOrBlendingChanged();
}

void CUI_TintOffsetDlg::OnBlendingSlider(int value)
{
    Mirror({nullptr, m_blending.lineEdit}, value);
    AlphaOrBlendingChanged();
}

void CUI_TintOffsetDlg::OnBlendingLineEdit(const QString& text)
{
    FromText(m_blending, text);
    AlphaOrBlendingChanged();
}

// The mode must change before Reset and SetCurrentParam, which both read it. Switching pages
// discards the user's alpha and blending, but each page's colour sliders keep their values, so
// going back restores that colour.
void CUI_TintOffsetDlg::OnRGBHSVSwitch(int id)
{
    m_rgbMode = id == 0;
    Reset();
    CM_TintOffsetParam param;
    SetCurrentParam(param);
    NotifyParent(param, false);
}

// The final values go out before the base class closes the dialog, built afresh from the sliders
// and not taken from the last preview.
void CUI_TintOffsetDlg::Accept()
{
    CM_TintOffsetParam param;
    SetCurrentParam(param);
    NotifyParent(param, true);
    UI_DialogController::Accept();
}

// The listener has been changing its preview all along, so cancelling has to send one more
// notification to undo it; final is false because nothing is to be kept.
void CUI_TintOffsetDlg::Reject()
{
    // Offsets of 0 and a blend of 0 percent give the copy's colours back.
    CM_TintOffsetParam neutral;
    neutral.alphaOffset = 0;
    // A blend needs the amount 0, since black at any higher percentage would darken the palette.
    // An offset can stay at full strength, because its offsets are all zero.
    neutral.amount = IsBlend() ? 0.0f : 1.0f;
    neutral.mode = CM_TintOffsetParam::kRgb;
    neutral.rgb = {0, 0, 0};
    // For a blend this also sets m_blendColor to black with alpha 0, so GetBlendColor no longer
    // gives the user's colour after a cancel.
    NotifyParent(neutral, false);
    UI_DialogController::Reject();
}
