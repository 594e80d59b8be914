/*
 * Binds the controls of a form to one shared font property object, in both directions. A user edit
 * runs a slot that writes the value into that object and then announces which property changed; an
 * incoming announcement makes OnUpdateFontProperties read the object again and set the controls.
 * The slots hang on signals Qt sends for user actions, so setting a control from code does not
 * call them. FinishCreate has to run first, since it finds the controls; one missing from the form
 * is skipped. The font list may be filled later, at the first paint or first use.
 */
#include "FUI_FontTabDlg.h"

#include "FUI_FontPropObservable.h"
#include "RM_IconSet.h"
#include "UI_WidgetFactory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {
using Data = OB_FontPropUpdateData;

FUI_FontPropObservable& Global()
{
    return FUI_GlobalFontPropObservable;
}

// setChecked sends toggled but not clicked, and the slots here are connected to clicked, so code
// that also wants a slot's effect calls it by hand.
void SetChecked(QAbstractButton* button, bool on)
{
    if (button)
        button->setChecked(on);
}

bool IsChecked(const QAbstractButton* button)
{
    return button && button->isChecked();
}

void Hide(QWidget* widget)
{
    if (widget)
        widget->hide();
}
} // namespace

FUI_FontTabDlg::FUI_FontTabDlg(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

FUI_FontTabDlg::~FUI_FontTabDlg()
{
    Global().RemoveObserver(this);
}

void FUI_FontTabDlg::RegisterWithWidgetFactory()
{
    UI_WidgetFactory::RegisterClass(QStringLiteral("FUI_FontTabDlg"),
                                    [](QWidget* parent, const QString& name) {
                                        return new FUI_FontTabDlg(parent, name.toUtf8().constData());
                                    });
}

// The order matters: controls are found first, then dressed and connected, then given their
// starting values. The panel registers as an observer last, so the announcements made while it
// picks the first font do not come back to it.
void FUI_FontTabDlg::FinishCreate()
{
    // The class to look for is deduced from the member, so a child with the right name but another
    // type leaves the member null, just like a missing one.
    const auto find = [this]<class W>(W*& widget, const char* name) {
        widget = findChild<W*>(QString::fromUtf8(name));
    };
    find(m_fontCombo, "m_fontCombo");
    find(m_sizeSpin, "m_sizeSpin");
    find(m_boldB, "m_boldB");
    find(m_italicB, "m_italicB");
    find(m_subscriptCombo, "m_subscriptCombo");
    find(m_subscriptLB, "m_subscriptLB");
    find(m_leftB, "m_leftB");
    find(m_centerB, "m_centerB");
    find(m_rightB, "m_rightB");
    find(m_justifyB, "m_justifyB");
    find(m_kernSpin, "m_kernSpin");
    find(m_autoKernCB, "m_autoKernCB");
    find(m_indentSpin, "m_indentSpin");
    find(m_lineSpacingSpin, "m_lineSpacingSpin");
    find(m_leftMarginSpin, "m_leftMarginSpin");
    find(m_rightMarginSpin, "m_rightMarginSpin");
    find(m_leftLB, "m_leftLB");
    find(m_rightLB, "m_rightLB");

    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    const unsigned int background = palette().color(QPalette::Window).rgb();
    const std::pair<QAbstractButton*, const char*> toggles[] = {
        {m_boldB, "icons/FontUI/toggle_Bold.png"},
        {m_italicB, "icons/FontUI/toggle_Italic.png"},
        {m_leftB, "icons/FontUI/toggle_leftAlign.png"},
        {m_centerB, "icons/FontUI/toggle_CenterAlign.png"},
        {m_rightB, "icons/FontUI/toggle_RightAlign.png"},
        {m_justifyB, "icons/FontUI/toggle_JustifyAlign.png"},
    };
    for (const auto& [button, icon] : toggles) {
        if (!button)
            continue;
        // Without this, setChecked would have no effect on a button the form left uncheckable, and
        // the style and alignment logic reads the checked state.
        button->setCheckable(true);
        button->setIcon(RM_LoadFadeToggleWhiteIconSet(UT_String(icon), background));
        button->setIconSize(QSize(side, side));
        if (auto* tool = qobject_cast<QToolButton*>(button))
            tool->setAutoRaise(true);
    }

    for (QWidget* hidden : std::initializer_list<QWidget*>{m_subscriptCombo, m_subscriptLB, m_leftMarginSpin,
                                                           m_rightMarginSpin, m_leftLB, m_rightLB})
        Hide(hidden);

    // activated comes from a user's choice only, so the setCurrentIndex calls in
    // SetCurrentFontStyle and OnUpdateFontProperties do not run these slots.
    if (m_fontCombo)
        connect(m_fontCombo, &QComboBox::activated, this, &FUI_FontTabDlg::OnFontSelChanged);
    if (m_subscriptCombo)
        connect(m_subscriptCombo, &QComboBox::activated, this, &FUI_FontTabDlg::OnSubscriptSelChanged);
    const std::pair<QSpinBox*, void (FUI_FontTabDlg::*)()> spins[] = {
        {m_sizeSpin, &FUI_FontTabDlg::OnSizeChanged},
        {m_kernSpin, &FUI_FontTabDlg::OnKernChanged},
        {m_indentSpin, &FUI_FontTabDlg::OnIndentChanged},
        {m_lineSpacingSpin, &FUI_FontTabDlg::OnLineSpacingChanged},
        {m_leftMarginSpin, &FUI_FontTabDlg::OnLeftMarginChanged},
        {m_rightMarginSpin, &FUI_FontTabDlg::OnRightMarginChanged},
    };
    // editingFinished comes on Enter or when the box loses focus, so typing 48 announces one size
    // and not a 4 on the way.
    for (const auto& [spin, slot] : spins)
        if (spin)
            connect(spin, &QSpinBox::editingFinished, this, slot);
    const std::pair<QAbstractButton*, void (FUI_FontTabDlg::*)()> buttons[] = {
        {m_boldB, &FUI_FontTabDlg::OnBold},          {m_italicB, &FUI_FontTabDlg::OnItalic},
        {m_leftB, &FUI_FontTabDlg::OnLeftAlign},     {m_rightB, &FUI_FontTabDlg::OnRightAlign},
        {m_centerB, &FUI_FontTabDlg::OnCenterAlign}, {m_justifyB, &FUI_FontTabDlg::OnJustifyAlign},
        {m_autoKernCB, &FUI_FontTabDlg::OnAutoKern},
    };
    for (const auto& [button, slot] : buttons)
        if (button)
            connect(button, &QAbstractButton::clicked, this, slot);

    SetChecked(m_autoKernCB, true);
    // Listing the system's fonts opens every face, a good part of building
    // the program's windows; the first panel waits until it is painted or
    // its fonts are asked for, starting from the first font as it would have.
    if (FontManager::availableFontsListed()) {
        ListFonts();
        OnFontSelChanged(0);
    } else {
        m_fontsWaiting = true;
        Global().m_font = 0;
    }

    SetChecked(m_leftB, true);
    Global().m_size = 36;
    Global().m_autoKerning = true;
    Global().AddObserver(this);
}

// Rows are added in list order, so a combo row and an index into m_fonts are the same number;
// sorting the combo would break OnFontSelChanged and the style mask lookup.
void FUI_FontTabDlg::ListFonts()
{
    m_fontsWaiting = false;
    FontManager::getAvailableFonts(m_fonts);
    if (m_fontCombo) {
        m_fontCombo->clear();
        for (int i = 0; i < FontCount(); ++i)
            m_fontCombo->addItem((*m_fonts)[static_cast<std::size_t>(i)].first.ToQString());
    }
}

void FUI_FontTabDlg::ListWaitingFonts()
{
    if (!m_fontsWaiting)
        return;
    // ListFonts clears the waiting flag first, which ends the recursion: SetCurrentFontStyle calls
    // this method again, and it then returns at the test above.
    ListFonts();
    SetCurrentFontStyle(Global().m_font);
}

void FUI_FontTabDlg::paintEvent(QPaintEvent* event)
{
    // A docked panel behind another tab counts as shown, off the screen; the
    // first paint is the first time it is seen. Its children paint after it,
    // laid out for the list.
    if (m_fontsWaiting) {
        ListWaitingFonts();
        if (layout())
            layout()->activate();
    }
    GUT_PropertyPanel::paintEvent(event);
}

int FUI_FontTabDlg::FontCount() const
{
    return m_fonts ? static_cast<int>(m_fonts->size()) : 0;
}

// The returned struct holds a reference into the global object, so a method that gets it by value
// and assigns its global member still changes the shared property.
FUI_FontTabDlg::StyleButton FUI_FontTabDlg::Bold()
{
    return {m_boldB, FontManager::Bold, Global().m_bold, Data::Bold};
}

FUI_FontTabDlg::StyleButton FUI_FontTabDlg::Italic()
{
    return {m_italicB, FontManager::Italic, Global().m_italic, Data::Italic};
}

// Write the value into the global object before calling this: receivers such as
// OnUpdateFontProperties learn which property changed and read its value from there.
void FUI_FontTabDlg::Announce(int property)
{
    Global().Announce(this, property);
}

// Enabling a button does not check it again. Example: Bold is checked and the new font has only
// Regular and Italic; Bold is disabled, unchecked, its global flag cleared and the change
// announced.
void FUI_FontTabDlg::EnableStyle(StyleButton style)
{
    if (!style.button)
        return;
    style.button->setEnabled((m_styleMask & style.face) != 0);
    if (style.button->isChecked() && !style.button->isEnabled()) {
        style.button->setChecked(false);
        style.global = false;
        Announce(style.property);
    }
}

// Fits bold and italic to the font and announces the styles it changes, but neither stores nor
// announces the font itself; OnFontSelChanged does that.
void FUI_FontTabDlg::SetCurrentFontStyle(int index)
{
    ListWaitingFonts();
    // The text tool may name a font that is not in this run's list.
    if (index < 0 || index >= FontCount())
        return;
    m_styleMask = (*m_fonts)[static_cast<std::size_t>(index)].second;
    if (m_fontCombo)
        m_fontCombo->setCurrentIndex(index);
    EnableStyle(Bold());
    EnableStyle(Italic());

    // True when both styles are on but the font has no face for the two together. OnStyleClicked
    // keeps reading it until the next font is chosen.
    m_boldItalicExclusive =
        !(m_styleMask & FontManager::BoldItalic) && IsChecked(m_boldB) && IsChecked(m_italicB);
    if (m_boldItalicExclusive) {
        // Italic is tested first, so with both single faces present italic stays. The button is
        // unchecked before OnBold runs because OnBold copies its state into the global flag.
        if (m_styleMask & FontManager::Italic) {
            SetChecked(m_boldB, false);
            OnBold();
        } else if (m_styleMask & FontManager::Bold) {
            SetChecked(m_italicB, false);
            OnItalic();
        }
    }

    if (m_styleMask & FontManager::Regular)
        return;
    // For a font with only a bold face this checks Bold. With only an italic face EnableStyle has
    // disabled Bold, so the test fails and Italic is checked below.
    if (m_boldB && m_boldB->isEnabled() && !m_boldB->isChecked()) {
        m_boldB->setChecked(true);
        OnBold();
        return;
    }
    if (m_italicB && m_italicB->isEnabled() && !m_italicB->isChecked()) {
        m_italicB->setChecked(true);
        OnItalic();
    }
}

void FUI_FontTabDlg::OnFontSelChanged(int index)
{
    ListWaitingFonts();
    if (index < 0 || index >= FontCount())
        return;
    SetCurrentFontStyle(index);
    Global().m_font = index;
    Announce(Data::Font);
}

// Qt has already flipped the clicked button when this runs. The other button is settled first; the
// clicked one is stored and announced at the end, even when its state was put back.
void FUI_FontTabDlg::OnStyleClicked(StyleButton clicked, StyleButton other)
{
    if (m_boldItalicExclusive && IsChecked(clicked.button) && (m_styleMask & other.face)) {
        SetChecked(other.button, false);
        other.global = false;
        Announce(other.property);
    }
    // Example with no regular face: a font with Bold and Italic has Bold switched off, so Italic
    // comes on. If the font has only Bold, the button is checked again and m_bold stays true.
    if (!(m_styleMask & FontManager::Regular) && !IsChecked(clicked.button) && !IsChecked(other.button)) {
        // A font without a regular face always shows one of its styles.
        if (m_styleMask & other.face) {
            SetChecked(other.button, true);
            other.global = true;
            Announce(other.property);
        } else if (m_styleMask & clicked.face) {
            SetChecked(clicked.button, true);
        }
    }
    clicked.global = IsChecked(clicked.button);
    Announce(clicked.property);
}

void FUI_FontTabDlg::OnBold()
{
    OnStyleClicked(Bold(), Italic());
}

void FUI_FontTabDlg::OnItalic()
{
    OnStyleClicked(Italic(), Bold());
}

// Works by the item's text, so the order of the rows does not matter. A text other than these
// three leaves m_script as it was.
void FUI_FontTabDlg::OnSubscriptSelChanged(int index)
{
    const QString text = m_subscriptCombo ? m_subscriptCombo->itemText(index) : QString();
    if (text == QLatin1String("Normal"))
        m_script = 0;
    else if (text == QLatin1String("Superscript"))
        m_script = 2;
    else if (text == QLatin1String("Subscript"))
        m_script = 1;
    Global().m_script = m_script;
    Announce(Data::Script);
}

// Values are 0 left, 1 centre, 2 right, 3 justify. SetAlignment alone changes the buttons without
// announcing, which is what OnUpdateFontProperties needs.
void FUI_FontTabDlg::Align(int alignment)
{
    SetAlignment(alignment);
    Global().m_alignment = alignment;
    Announce(Data::Alignment);
}

void FUI_FontTabDlg::OnLeftAlign()
{
    Align(0);
}

void FUI_FontTabDlg::OnCenterAlign()
{
    Align(1);
}

void FUI_FontTabDlg::OnRightAlign()
{
    Align(2);
}

void FUI_FontTabDlg::OnJustifyAlign()
{
    Align(3);
}

void FUI_FontTabDlg::SetAlignment(int alignment)
{
    m_alignment = alignment;
    for (QAbstractButton* button : {m_leftB, m_centerB, m_rightB, m_justifyB})
        SetChecked(button, false);
    switch (alignment) {
    case 1:
        SetChecked(m_centerB, true);
        break;
    case 2:
        SetChecked(m_rightB, true);
        break;
    case 3:
        SetChecked(m_justifyB, true);
        break;
    default:
        SetChecked(m_leftB, true);
        break;
    }
}

// field refers to a member of the global object, so the value is in place before observers are
// told.
void FUI_FontTabDlg::TakeSpinValue(QSpinBox* spin, int& field, int property)
{
    if (!spin)
        return;
    field = spin->value();
    Announce(property);
}

void FUI_FontTabDlg::OnSizeChanged()
{
    TakeSpinValue(m_sizeSpin, Global().m_size, Data::Size);
}

void FUI_FontTabDlg::OnKernChanged()
{
    TakeSpinValue(m_kernSpin, Global().m_kerning, Data::Kerning);
}

void FUI_FontTabDlg::OnIndentChanged()
{
    TakeSpinValue(m_indentSpin, Global().m_indent, Data::Indent);
}

void FUI_FontTabDlg::OnLineSpacingChanged()
{
    TakeSpinValue(m_lineSpacingSpin, Global().m_lineSpacing, Data::LineSpacing);
}

void FUI_FontTabDlg::OnLeftMarginChanged()
{
    TakeSpinValue(m_leftMarginSpin, Global().m_leftMargin, Data::LeftMargin);
}

void FUI_FontTabDlg::OnRightMarginChanged()
{
    TakeSpinValue(m_rightMarginSpin, Global().m_rightMargin, Data::RightMargin);
}

void FUI_FontTabDlg::OnAutoKern()
{
    Global().m_autoKerning = IsChecked(m_autoKernCB);
    Announce(Data::AutoKerning);
}

void FUI_FontTabDlg::OnOutlineColor(const QColor& colour)
{
    Global().m_outlineColor = colour;
    Announce(Data::OutlineColor);
}

void FUI_FontTabDlg::ShowSpinValue(QSpinBox* spin, int value)
{
    if (!spin)
        return;
    // Showing a value is not an edit: nothing is announced.
    const QSignalBlocker quiet(spin);
    // The spin box clamps to its own range, so it can show another number than the global
    // property, which stays unchanged.
    spin->setValue(value);
}

void FUI_FontTabDlg::OnUpdateFontProperties(OB_FontPropUpdateData const& data)
{
    const int p = data.property;
    const auto names = [p](int property) { return p == Data::AllProperties || p == property; };
    const FUI_FontPropObservable& global = Global();
    // Font goes first: SetCurrentFontStyle may change and announce m_bold or m_italic, and since
    // global is a reference the later steps show the changed flags.
    if (names(Data::Font))
        SetCurrentFontStyle(global.m_font);
    if (names(Data::Size))
        ShowSpinValue(m_sizeSpin, global.m_size);
    if (names(Data::Bold))
        SetChecked(m_boldB, global.m_bold);
    if (names(Data::Italic))
        SetChecked(m_italicB, global.m_italic);
    if (names(Data::Script)) {
        // Any value but 1 and 2 becomes 0, which keeps the index into the three texts valid; their
        // order follows the numbers in OnSubscriptSelChanged.
        m_script = global.m_script == 1 || global.m_script == 2 ? global.m_script : 0;
        if (m_subscriptCombo) {
            static const char* const texts[] = {"Normal", "Subscript", "Superscript"};
            const int item = m_subscriptCombo->findText(QLatin1String(texts[m_script]));
            if (item >= 0)
                m_subscriptCombo->setCurrentIndex(item);
        }
    }
    if (names(Data::Alignment))
        SetAlignment(global.m_alignment);
    if (names(Data::Kerning))
        ShowSpinValue(m_kernSpin, global.m_kerning);
    // toggle flips the box, hence the comparison first; it sends no clicked, so OnAutoKern does
    // not announce the value again.
    if (names(Data::AutoKerning) && m_autoKernCB && m_autoKernCB->isChecked() != global.m_autoKerning)
        m_autoKernCB->toggle();
    if (names(Data::Indent))
        ShowSpinValue(m_indentSpin, global.m_indent);
    if (names(Data::LineSpacing))
        ShowSpinValue(m_lineSpacingSpin, global.m_lineSpacing);
    if (names(Data::LeftMargin))
        ShowSpinValue(m_leftMarginSpin, global.m_leftMargin);
    if (names(Data::RightMargin))
        ShowSpinValue(m_rightMarginSpin, global.m_rightMargin);
}
