/*
 * Drives the tint dialog in its two modes, offset and blend, and checks the values it reports
 * while it is open. A recorder implements both callback interfaces and stores each call, so a test
 * changes a slider or field and then looks at the last entry. The dialog already reports twice
 * while opening, before any input. The tests at the end run it from the colour panel and check
 * that Cancel restores the colours and that OK adds one undo step.
 */
#include "CUI_TintOffsetDlg.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CUI_ColorDlgTestSupport.h"
#include "CUI_TintBlendDlgInterface.h"
#include "CUI_TintOffsetDlgInterface.h"
#include "GUT_ModalDriver.h"
#include "UI_OKCancelButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Clicks 6 pixels from the left, on the indicator, because the middle of a wide button may lie
// beyond the part that reacts.
void ClickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Both callbacks append to sources. An offset call also adds one entry each to offsets and finals,
// which therefore match by index, while a blend keeps its final flag in its own entry.
class TintRecorder : public CUI_TintOffsetDlgInterface, public CUI_TintBlendDlgInterface
{
public:
    struct Blend
    {
        CM_Rgba colour;
        int percent;
        bool final;
    };
    void OnTintOffset(CM_Palette* source, CM_TintOffsetParam& param, bool final) override
    {
        sources.push_back(source);
        offsets.push_back(param);
        finals.push_back(final);
    }
    void OnTintBlend(CM_Palette* source, const CM_Rgba& colour, int percent, bool final) override
    {
        sources.push_back(source);
        blends.push_back({colour, percent, final});
    }
    // Borrowed pointers: the recorder neither copies nor deletes these palettes.
    std::vector<const CM_Palette*> sources;
    std::vector<CM_TintOffsetParam> offsets;
    std::vector<bool> finals;
    std::vector<Blend> blends;
};

class TintDialog : public ::testing::Test
{
protected:
    TintDialog()
    {
        list.AddNewScene(AS_DopeSheetId(1));
        palette = list.CreateNewPalette(UT_String("P"), UT_String("Day"));
        palette->AddColor(cuitest::Solid(palette->GetCurrentStyleId(), "c", CM_Rgba(10, 20, 30, 255)));
    }
    // The recorder converts to either interface, so the constructor call would be ambiguous
    // without the casts; the cast is what picks the mode.
    void Open(bool blend)
    {
        if (blend)
            dialog = std::make_unique<CUI_TintOffsetDlg>(
                nullptr, static_cast<CUI_TintBlendDlgInterface*>(&recorder), palette);
        else
            dialog = std::make_unique<CUI_TintOffsetDlg>(
                nullptr, static_cast<CUI_TintOffsetDlgInterface*>(&recorder), palette);
        ASSERT_NE(dialog->GetDialog(), nullptr);
        dialog->Show();
    }
    template <class T> T* Child(const char* name) const
    {
        return dialog->GetDialog()->findChild<T*>(QString::fromUtf8(name));
    }
    // Replaces the text key by key, so the dialog may report intermediate values; tests read the
    // last recorded call for that reason.
    void Type(const char* field, const QString& text) const
    {
        auto* edit = Child<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    CM_PaletteList list;
    CM_Palette* palette = nullptr;
    // Declared before the dialog so that it outlives it, as the dialog is given a pointer to it.
    TintRecorder recorder;
    std::unique_ptr<CUI_TintOffsetDlg> dialog;
};

TEST_F(TintDialog, the_offset_dialog_hands_its_neutral_starting_values_twice_on_opening)
{
    Open(false);
    // Exactly two calls are expected, so an additional report on opening fails the test.
    ASSERT_EQ(recorder.offsets.size(), 2u);
    for (const CM_TintOffsetParam& param : recorder.offsets) {
        EXPECT_EQ(param.alphaOffset, 0);
        // The amount is a fraction: 1.0 here is the 100 shown in the blending field.
        EXPECT_FLOAT_EQ(param.amount, 1.0f);
        EXPECT_EQ(param.mode, CM_TintOffsetParam::kRgb);
        EXPECT_EQ(param.rgb.red, 0);
        EXPECT_EQ(param.rgb.blue, 0);
    }
    EXPECT_EQ(recorder.finals, (std::vector<bool>{false, false}));
    ASSERT_NE(recorder.sources.front(), nullptr);
    // The callback gets a different object from the palette the dialog was opened on, with the
    // same number of entries.
    EXPECT_NE(recorder.sources.front(), palette) << "a copy of the palette";
    EXPECT_EQ(recorder.sources.front()->GetCount(), palette->GetCount());
    EXPECT_EQ(dialog->GetDialog()->windowTitle(), QStringLiteral("Tint by Offset"));
    EXPECT_FALSE(Child<QLabel>("colorBox")->isVisible());
    // Offsets can lower a value as well as raise it, so the sliders reach below zero.
    EXPECT_EQ(Child<QSlider>("alphaSlider")->minimum(), -255);
    EXPECT_EQ(Child<QSlider>("hSlider")->minimum(), -360);
    EXPECT_EQ(Child<QSlider>("sSlider")->minimum(), -100);
    EXPECT_EQ(Child<QLineEdit>("blendingLineEdit")->text(), QStringLiteral("100"));
}

TEST_F(TintDialog, the_blend_dialog_hands_a_half_blend_of_the_rgb_colour_twice_on_opening)
{
    Open(true);
    ASSERT_EQ(recorder.blends.size(), 2u);
    for (const auto& blend : recorder.blends) {
        EXPECT_EQ(blend.percent, 50);
        EXPECT_EQ(blend.colour, CM_Rgba(0, 0, 0, 255));
        EXPECT_FALSE(blend.final);
    }
    EXPECT_EQ(dialog->GetDialog()->windowTitle(), QStringLiteral("Tint by Blend"));
    EXPECT_TRUE(Child<QLabel>("colorBox")->isVisible());
    EXPECT_EQ(Child<QLabel>("colorBox")->size(), QSize(22, 22));
    // In this mode the sliders hold a colour and not a change to one, so alpha starts at 255 and
    // red cannot go below 0.
    EXPECT_EQ(Child<QSlider>("alphaSlider")->value(), 255);
    EXPECT_EQ(Child<QSlider>("sSlider")->value(), 100);
    EXPECT_EQ(Child<QSlider>("rSlider")->minimum(), 0);
}

TEST_F(TintDialog, the_blend_percent_is_the_whole_value_of_the_blending_slider)
{
    Open(true);
    auto* slider = Child<QSlider>("blendingSlider");
    slider->setFocus();
    // Three steps of one from the starting 50 give 53.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(slider->value(), 53);
    // In single precision 0.53 lies just below its true value, so 100 times it comes out under 53
    // and would be cut to 52.
    EXPECT_EQ(recorder.blends.back().percent, 53) << "not 52 from a truncated single-precision product";
    EXPECT_EQ(Child<QLineEdit>("blendingLineEdit")->text(), QStringLiteral("53"));
    // Tries every whole percent, since such a rounding loss shows only at some values.
    for (int percent = 0; percent <= 100; ++percent) {
        Type("blendingLineEdit", QString::number(percent));
        ASSERT_EQ(slider->value(), percent);
        EXPECT_EQ(recorder.blends.back().percent, percent);
    }
}

TEST_F(TintDialog, a_minus_sign_typed_into_an_offset_field_sets_its_slider_to_zero)
{
    Open(false);
    Type("rLineEdit", "40");
    EXPECT_EQ(Child<QSlider>("rSlider")->value(), 40);
    EXPECT_EQ(recorder.offsets.back().rgb.red, 40);
    // A lone minus is a permitted start of a number but has no value yet; the slider must fall
    // from 40 to 0 instead of keeping the old offset.
    Type("rLineEdit", "-");
    EXPECT_EQ(Child<QSlider>("rSlider")->value(), 0);
    EXPECT_EQ(recorder.offsets.back().rgb.red, 0);
    // The keys are judged one by one: the field accepts -, -3 and -30, then refuses the last 0.
    Type("gLineEdit", "-300");
    EXPECT_EQ(Child<QLineEdit>("gLineEdit")->text(), QStringLiteral("-30"))
        << "the validator refuses the range";
}

TEST_F(TintDialog, switching_to_hsv_resets_alpha_and_blending_keeps_rgb_and_hands_the_hsv_values)
{
    Open(false);
    // Three values are set before the switch, each with its own fate: red 30 stays, alpha 20
    // returns to 0, and saturation 40 is handed over.
    Type("rLineEdit", "30");
    Type("alphaLineEdit", "20");
    Type("sLineEdit", "40");
    ClickIndicator(Child<QRadioButton>("hsvRadioButton"));
    EXPECT_EQ(Child<QStackedWidget>("widgetStack")->currentIndex(), 1);
    EXPECT_EQ(Child<QSlider>("alphaSlider")->value(), 0);
    EXPECT_EQ(Child<QLineEdit>("alphaLineEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QSlider>("rSlider")->value(), 30);
    // A reference into the vector, valid only until the recorder stores another call, so nothing
    // may touch the dialog after this line.
    const CM_TintOffsetParam& last = recorder.offsets.back();
    EXPECT_EQ(last.mode, CM_TintOffsetParam::kHsv);
    EXPECT_EQ(last.alphaOffset, 0);
    EXPECT_FLOAT_EQ(last.amount, 1.0f);
    // The slider's 40 percent is handed on as the fraction 0.4.
    EXPECT_FLOAT_EQ(last.hsv.saturation, 0.4f);
}

TEST_F(TintDialog, the_blend_colour_box_shows_pure_red_for_hue_zero_at_full_saturation_and_value)
{
    Open(true);
    ClickIndicator(Child<QRadioButton>("hsvRadioButton"));
    // Nothing is typed: hue 0 with saturation and value at their full starting settings gives red.
    EXPECT_EQ(dialog->GetBlendColor(), CM_Rgba(255, 0, 0, 255));
    EXPECT_EQ(recorder.blends.back().colour, CM_Rgba(255, 0, 0, 255));
    const QImage box = Child<QLabel>("colorBox")->pixmap().toImage();
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box.pixelColor(box.width() / 2, box.height() - 1), QColor(255, 0, 0));
}

using TintFromPanel = cuitest::ColorPanel;

// Collects the plain colours of one style in palette order. Other kinds of entry are skipped, so
// two results can be compared directly.
std::vector<CM_Rgba> Colours(const CM_Palette& palette, const CM_StyleId& style)
{
    std::vector<CM_Rgba> colours;
    for (const CM_BaseColorObj* entry : palette.GetEntries())
        if (const auto* colour = dynamic_cast<const CM_Color*>(entry))
            colours.push_back(colour->GetColor(style, 0.5));
    return colours;
}

// Runs the panel's tint dialog; inside it, types the amount and presses the button.
void RunTint(CUI_ColorDlg* panel, bool blend, const char* amount, bool ok)
{
    WhenModalShows([amount, ok](QWidget* window) {
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("blendingLineEdit"));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, amount);
        auto* buttons = window->findChild<UI_OKCancelButtons*>(QStringLiteral("m_OKCancelButtons"));
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(ok ? buttons->getOKButton() : buttons->getCancelButton(), Qt::LeftButton);
    });
    // Either call blocks until the handler above has pressed a button, so the outcome is settled
    // when RunTint returns.
    if (blend)
        panel->OnTintBlendDlg();
    else
        panel->OnTintOffsetDlg();
}

TEST_F(TintFromPanel, cancel_gives_every_colour_back_without_an_undo_step_and_ok_adds_exactly_one)
{
    // Taken before any dialog opens, as the state that both Cancel and Undo must bring back.
    const std::vector<CM_Rgba> before = Colours(*p, day);
    RunTint(panel, true, "80", false);
    EXPECT_EQ(Colours(*p, day), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    RunTint(panel, true, "100", true);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), UT_String("Tint Palette Style by Blend"));
    EXPECT_EQ(first->GetColor(day), CM_Rgba(0, 0, 0, 255)) << "fully blended to the black of the sliders";
    // Undoing the single step must restore every colour and empty the undo list again.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Colours(*p, day), before);

    RunTint(panel, false, "50", false);
    EXPECT_EQ(Colours(*p, day), before) << "offsets of 0 change nothing";
    // Still 0: the step was undone above, and the cancelled offset dialog adds none.
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

} // namespace
