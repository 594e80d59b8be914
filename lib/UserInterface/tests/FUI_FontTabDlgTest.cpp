/*
 * Drives the text panel, loaded from its form, with clicks and keys and checks three things after
 * each step: the controls, the global font properties and the ids announced to observers. Control
 * edits go from the panel into FUI_GlobalFontPropObservable and out to the Recorder; the
 * notification tests go the other way, setting the global first and then calling
 * UpdateAllObserver. The fixture adds fonts with chosen sets of faces, so the rules for bold and
 * italic do not depend on the installed fonts. Tests empty the recorded ids just before the step
 * they check, since the fixture's own steps announce too.
 */
#include "FUI_FontTabDlg.h"
#include "FUI_FontPropObservable.h"
#include "FontManager.h"
#include "RM_ResourcePath.h"
#include "UI_WidgetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Fonts of known faces, added after the system's, so they are last in the list.
const char* const kAllStyles = "Celvane Panel All Styles";
const char* const kRegularOnly = "Celvane Panel Regular Only";
const char* const kBoldFaces = "Celvane Panel Bold Faces";
const char* const kItalicOnly = "Celvane Panel Italic Only";
const char* const kNoBoldItalic = "Celvane Panel No Bold Italic";

// Gives the position in the available fonts, which the tests also use as the index in the panel's
// combo box, or -1 if the name is not there.
int FontIndex(const char* name)
{
    FontManager::FontList const* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    for (std::size_t i = 0; i < fonts->size(); ++i)
        if ((*fonts)[i].first == UT_String(name))
            return static_cast<int>(i);
    return -1;
}

// Keeps the announced ids in order, so a test can check both what was announced and in which
// sequence. The ids the tests meet are 0 for everything, 1 font, 2 size, 3 bold, 4 italic, 6
// alignment, 7 outline colour, 13 kerning and 14 automatic kerning.
class Recorder : public FUI_FontPropObserverInterface
{
public:
    Recorder() { FUI_GlobalFontPropObservable.AddObserver(this); }
    ~Recorder() override { FUI_GlobalFontPropObservable.RemoveObserver(this); }
    void OnUpdateFontProperties(OB_FontPropUpdateData const& data) override
    {
        ids.push_back(data.property);
        // Stays false after a single notification from elsewhere, so one check at the end covers
        // them all.
        fromPanel = fromPanel && data.fromPanel;
    }
    std::vector<int> ids;
    bool fromPanel = true;
};

class FontTabDlgTest : public ::testing::Test
{
protected:
    FontTabDlgTest()
    {
        FontManager::addFont(UT_String(kAllStyles), FontManager::AllStyles);
        FontManager::addFont(UT_String(kRegularOnly), FontManager::Regular);
        // This font and the next lack a regular face, so one style has to stay checked; the last
        // one lacks only bold and italic together.
        FontManager::addFont(UT_String(kBoldFaces), FontManager::Bold | FontManager::BoldItalic);
        FontManager::addFont(UT_String(kItalicOnly), FontManager::Italic);
        FontManager::addFont(UT_String(kNoBoldItalic),
                             FontManager::Regular | FontManager::Bold | FontManager::Italic);
        // The observable is global and outlives each test, so what an earlier test set must be
        // cleared before the panel is made.
        FUI_FontPropObservable& global = FUI_GlobalFontPropObservable;
        global.m_bold = global.m_italic = false;
        global.m_alignment = global.m_script = global.m_kerning = 0;

        FUI_FontTabDlg::RegisterWithWidgetFactory();
        QFile form(RM_GetResourcePath(UT_String("forms/FUI_FontDlgForm.ui")).ToQString());
        EXPECT_TRUE(form.open(QIODevice::ReadOnly));
        UI_WidgetFactory factory;
        m_panel.reset(qobject_cast<FUI_FontTabDlg*>(factory.load(&form)));
        EXPECT_NE(m_panel, nullptr);
        m_panel->FinishCreate();
        m_panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        ChooseFont(kAllStyles);
        ClearStyles();
    }

    // Finds a child by its object name in the form; a wrong name or type gives null. Tool buttons
    // are the default, as the style and alignment buttons are of that type.
    template <class W = QToolButton> W* Get(const char* name) { return m_panel->findChild<W*>(name); }
    QComboBox* Fonts() { return Get<QComboBox>("m_fontCombo"); }

    // The user steps onto the font with the keyboard.
    void ChooseFont(const char* name)
    {
        const int index = FontIndex(name);
        // The font before this one is selected first, so index 0 would leave nothing to step from.
        ASSERT_GT(index, 0);
        // This step must announce nothing: choosing Bold Faces passes over Regular Only, yet the
        // tests expect a single 1 in the ids, the one from the key press.
        Fonts()->setCurrentIndex(index - 1);
        QTest::keyClick(Fonts(), Qt::Key_Down);
        ASSERT_EQ(Fonts()->currentIndex(), index);
    }
    // The first system font may have checked a style.
    void ClearStyles()
    {
        // Clicks instead of setting the state, so that the panel handles the change as a user's
        // edit. It needs a font with a regular face, as others keep a style checked.
        for (const char* style : {"m_boldB", "m_italicB"})
            if (Checked(style))
                Click(style);
    }
    void Click(const char* button) { QTest::mouseClick(Get(button), Qt::LeftButton); }
    bool Checked(const char* button) { return Get(button)->isChecked(); }
    bool Enabled(const char* button) { return Get(button)->isEnabled(); }

    // Declared before m_heard, so the recorder registers before the panel exists and leaves before
    // the panel is destroyed.
    std::unique_ptr<FUI_FontTabDlg> m_panel;
    Recorder m_heard;
};

TEST_F(FontTabDlgTest, the_form_makes_the_panel_with_its_defaults)
{
    EXPECT_EQ(m_panel->objectName(), QStringLiteral("FUI_FontDlgForm"));
    // No Bold Italic is added last, so its index plus one is the length of the whole list.
    EXPECT_EQ(Fonts()->count(), FontIndex(kNoBoldItalic) + 1) << "every available font is listed";
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_size, 36);
    EXPECT_TRUE(FUI_GlobalFontPropObservable.m_autoKerning);
    EXPECT_TRUE(Get<QCheckBox>("m_autoKernCB")->isChecked());
    EXPECT_TRUE(Checked("m_leftB"));
    EXPECT_FALSE(Get("m_boldB")->icon().isNull());
    EXPECT_TRUE(Get("m_boldB")->autoRaise());
    // isHidden tells a widget that was itself hidden from one that is merely on an unshown parent.
    for (const char* hidden : {"m_subscriptCombo", "m_subscriptLB", "m_leftMarginSpin", "m_rightMarginSpin",
                               "m_leftLB", "m_rightLB"})
        EXPECT_TRUE(m_panel->findChild<QWidget*>(hidden)->isHidden()) << hidden;

    // The recorder is in both counts, so the drop by one is the panel removing itself.
    const std::size_t observing = FUI_GlobalFontPropObservable.CountObservers();
    m_panel.reset();
    EXPECT_EQ(FUI_GlobalFontPropObservable.CountObservers(), observing - 1);
}

TEST_F(FontTabDlgTest, a_font_with_only_a_regular_face_disables_and_unchecks_both_styles)
{
    Click("m_boldB");
    Click("m_italicB");
    ASSERT_TRUE(Checked("m_boldB") && Checked("m_italicB"));
    m_heard.ids.clear();
    ChooseFont(kRegularOnly);
    // Both styles are switched off and announced before the font, so an observer that hears of the
    // font finds the styles already fitting it.
    EXPECT_EQ(m_heard.ids, (std::vector<int>{3, 4, 1}));
    EXPECT_FALSE(Enabled("m_boldB") || Checked("m_boldB") || Enabled("m_italicB") || Checked("m_italicB"));
    EXPECT_FALSE(FUI_GlobalFontPropObservable.m_bold || FUI_GlobalFontPropObservable.m_italic);
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_font, FontIndex(kRegularOnly));

    Click("m_boldB");
    EXPECT_FALSE(Checked("m_boldB")) << "a style the font lacks cannot be chosen";
}

TEST_F(FontTabDlgTest, a_font_without_a_regular_face_checks_a_style_it_has)
{
    const struct
    {
        const char* font;
        const char* checked;
        int announced;
    } cases[] = {{kBoldFaces, "m_boldB", 3}, {kItalicOnly, "m_italicB", 4}};
    for (const auto& c : cases) {
        // The second pass starts on Bold Faces with bold held down, so the change to a font with
        // all faces must come before the styles can be cleared.
        ChooseFont(kAllStyles);
        ClearStyles();
        m_heard.ids.clear();
        ChooseFont(c.font);
        EXPECT_TRUE(Checked(c.checked)) << c.font;
        EXPECT_EQ(m_heard.ids, (std::vector<int>{c.announced, 1})) << c.font;
        Click(c.checked);
        EXPECT_TRUE(Checked(c.checked)) << "a font without a regular face keeps one style checked";
    }
}

TEST_F(FontTabDlgTest, without_a_bold_italic_face_bold_and_italic_exclude_each_other)
{
    Click("m_boldB");
    Click("m_italicB");
    m_heard.ids.clear();
    ChooseFont(kNoBoldItalic);
    EXPECT_FALSE(Checked("m_boldB"));
    EXPECT_TRUE(Checked("m_italicB"));
    // With both styles on, bold gives way and italic stays: 3 for bold going off, then 1 for the
    // font.
    EXPECT_EQ(m_heard.ids, (std::vector<int>{3, 1}));

    m_heard.ids.clear();
    Click("m_boldB");
    EXPECT_TRUE(Checked("m_boldB"));
    EXPECT_FALSE(Checked("m_italicB"));
    // Italic goes off first and bold comes on second, so the pair the font lacks is never
    // announced.
    EXPECT_EQ(m_heard.ids, (std::vector<int>{4, 3}));
    EXPECT_TRUE(FUI_GlobalFontPropObservable.m_bold);
    EXPECT_FALSE(FUI_GlobalFontPropObservable.m_italic);
}

TEST_F(FontTabDlgTest, controls_write_the_global_properties_and_announce_their_ids)
{
    m_heard.ids.clear();
    Click("m_centerB");
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_alignment, 1);
    EXPECT_TRUE(Checked("m_centerB"));
    EXPECT_FALSE(Checked("m_leftB") || Checked("m_rightB") || Checked("m_justifyB"));
    QTest::mouseClick(Get<QCheckBox>("m_autoKernCB"), Qt::LeftButton);
    EXPECT_FALSE(FUI_GlobalFontPropObservable.m_autoKerning);

    auto* size = Get<QSpinBox>("m_sizeSpin");
    size->selectAll();
    // The text passes through 4 on its way to 48, but the ids below allow just one 2, so the size
    // must go out when Return commits it.
    QTest::keyClicks(size, "48");
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_size, 48);
    auto* kerning = Get<QSpinBox>("m_kernSpin");
    kerning->selectAll();
    QTest::keyClicks(kerning, "-5");
    QTest::keyClick(kerning, Qt::Key_Return);
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_kerning, -5);
    EXPECT_EQ(m_heard.ids, (std::vector<int>{6, 14, 2, 13})) << "each edit announced once";
    EXPECT_TRUE(m_heard.fromPanel);

    m_heard.ids.clear();
    m_panel->OnOutlineColor(QColor(Qt::red));
    EXPECT_EQ(FUI_GlobalFontPropObservable.m_outlineColor, QColor(Qt::red));
    EXPECT_EQ(m_heard.ids, std::vector<int>{7});
}

TEST_F(FontTabDlgTest, notifications_show_the_named_properties_and_announce_nothing)
{
    FUI_FontPropObservable& global = FUI_GlobalFontPropObservable;
    // A font with all faces, so that the bold set below is a style the panel can show.
    global.m_font = FontIndex(kAllStyles);
    global.m_size = 72;
    global.m_bold = true;
    global.m_script = 2;
    global.m_alignment = 3;
    global.m_kerning = 12;
    global.m_autoKerning = false;
    global.m_indent = 4;
    global.m_lineSpacing = 9;
    m_heard.ids.clear();
    OB_FontPropUpdateData everything;
    global.UpdateAllObserver(nullptr, everything);
    EXPECT_EQ(m_heard.ids, std::vector<int>{0}) << "only the notification itself";
    EXPECT_EQ(Get<QSpinBox>("m_sizeSpin")->value(), 72);
    EXPECT_TRUE(Checked("m_boldB"));
    EXPECT_EQ(Get<QComboBox>("m_subscriptCombo")->currentText(), QStringLiteral("Superscript"));
    EXPECT_TRUE(Checked("m_justifyB"));
    EXPECT_EQ(Get<QSpinBox>("m_kernSpin")->value(), 12);
    EXPECT_FALSE(Get<QCheckBox>("m_autoKernCB")->isChecked());
    EXPECT_EQ(Get<QSpinBox>("m_indentSpin")->value(), 4);
    EXPECT_EQ(Get<QSpinBox>("m_lineSpacingSpin")->value(), 9);

    // One property: only its control changes.
    global.m_alignment = 2;
    // Changed but not named in the notification, so the size box must go on showing 72.
    global.m_size = 10;
    OB_FontPropUpdateData alignment;
    alignment.property = OB_FontPropUpdateData::Alignment;
    global.UpdateAllObserver(nullptr, alignment);
    EXPECT_TRUE(Checked("m_rightB"));
    EXPECT_FALSE(Checked("m_leftB") || Checked("m_centerB") || Checked("m_justifyB"));
    EXPECT_EQ(Get<QSpinBox>("m_sizeSpin")->value(), 72);

    global.m_outlineColor = QColor(Qt::blue);
    OB_FontPropUpdateData outline;
    outline.property = OB_FontPropUpdateData::OutlineColor;
    global.UpdateAllObserver(nullptr, outline);
    EXPECT_TRUE(Checked("m_rightB") && Checked("m_boldB"));
    EXPECT_EQ(Get<QSpinBox>("m_sizeSpin")->value(), 72) << "the outline colour has no control";
}

TEST_F(FontTabDlgTest, a_font_index_outside_the_list_changes_nothing)
{
    const int shown = Fonts()->currentIndex();
    // Five past the end and, below, -1 cover both sides of the valid range; the selection and the
    // style buttons must stay as they were.
    FUI_GlobalFontPropObservable.m_font = Fonts()->count() + 5;
    OB_FontPropUpdateData font;
    font.property = OB_FontPropUpdateData::Font;
    FUI_GlobalFontPropObservable.UpdateAllObserver(nullptr, font);
    m_panel->OnFontSelChanged(-1);
    EXPECT_EQ(Fonts()->currentIndex(), shown);
    EXPECT_TRUE(Enabled("m_boldB") && Enabled("m_italicB"));
}

} // namespace
