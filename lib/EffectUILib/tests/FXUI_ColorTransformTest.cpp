// The colour transform panel loaded from its form, driven by keyboard and
// slider input over a real scene and undo history.

#include "FXUI_ColorTransform.h"
#include "FXUI_Panel.h"
#include "FXUI_PanelFixture.h"
#include "FX_UpdateDropShadowCommand.h"
#include "UT_FormatMessage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Builds the panel from its form before each case, under a locale chosen by the constructor, and
// puts the former default locale back at the end.
class ColorTransformPanel : public FXUI_PanelFixture<FXUI_ColorTransform>
{
protected:
    // The fields follow the user's locale: these cases type in English
    // whatever the machine's is.
    explicit ColorTransformPanel(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        QLocale::setDefault(locale);
    }
    ~ColorTransformPanel() override { QLocale::setDefault(m_savedLocale); }
    void SetUp() override
    {
        Load("forms/ColorTransformForm.ui");
        m_host->show();
    }
    // Takes a frame counted from the start of the effect, not of the scene: in these cases the
    // tint element begins at scene frame 10, so scene frame 29 is effect frame 19.
    double Red(int effectFrame) const
    {
        return m_scene.Colour().GetRedMultiplicative()->ValueAt(effectFrame);
    }
    // Members are initialised before the constructor's body runs, so this holds the default locale
    // from before setDefault replaced it.
    const QLocale m_savedLocale = QLocale();

    // An entry in the history before the panel is used; it must survive.
    void SeedHistory()
    {
        // Aimed at the shadow element, so the colour transform under test stays untouched.
        // ExecuteCommand gets a plain pointer and the test keeps ownership, as FXUI_Panel::Run
        // does.
        std::unique_ptr<UT_Command> seed(
            new FX_UpdateDropShadowCommand(&m_scene.project, m_scene.shadow->GetLevelId(),
                                           FX_UpdateDropShadowCommand::eAlpha, {}, m_scene.SceneId()));
        ASSERT_TRUE(m_scene.Undo().ExecuteCommand(seed.get(), UT_String("seed")));
    }
};

// Plays a drag through the slider's own signals: setSliderDown(true) emits sliderPressed, each
// setSliderPosition a sliderMoved, setSliderDown(false) sliderReleased. The edit follows the
// handle, while effect and history wait for the release; with the seed entry the count goes from 1
// to 2.
TEST_F(ColorTransformPanel, a_slider_drag_commits_one_undoable_step_on_release)
{
    SeedHistory();
    SelectAt(m_scene.tint, 29); // the effect's last key frame
    QSlider* slider = Find<QSlider>("multRedSlider");
    ASSERT_TRUE(slider->isEnabled());
    // Multiplier sliders hold 500 steps per 1.0, so 500 stands for 1.0 and 750 for 1.5.
    EXPECT_EQ(slider->value(), 500);
    slider->setSliderDown(true);
    slider->setSliderPosition(600);
    slider->setSliderPosition(750);
    EXPECT_EQ(Find<QLineEdit>("multRedEdit")->text(), "1.5");
    EXPECT_DOUBLE_EQ(Red(19), 1.0); // nothing changes during the drag
    EXPECT_EQ(UndoCount(), 1u);
    slider->setSliderDown(false);
    EXPECT_DOUBLE_EQ(Red(19), 1.5);
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_EQ(m_scene.Undo().GetUndoLabel(), FXUI_Panel::Label("IDS_FXUI_CHANGE_COLORTRANSFORM"));
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_DOUBLE_EQ(Red(19), 1.0);
    EXPECT_EQ(slider->value(), 500);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(ColorTransformPanel, a_mouse_drag_of_a_slider_handle_is_one_undo_step)
{
    SelectAt(m_scene.tint, 10);
    QSlider* slider = Find<QSlider>("multAlphaSlider");
    slider->resize(300, slider->sizeHint().height());
    QStyleOptionSlider option;
    // The style needs a filled-in option to say where it draws the handle; the press has to land
    // there, as one beside it need not start a drag.
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QPoint handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    QTest::mouseMove(slider, handle + QPoint(20, 0));
    QTest::mouseMove(slider, handle + QPoint(60, 0));
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaMultiplicative()->ValueAt(0), 1.0);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(60, 0));
    // How far 60 pixels move the handle depends on the style, so the value is only required to
    // have grown and is then compared with the effect's.
    ASSERT_GT(slider->value(), 500);
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaMultiplicative()->ValueAt(0), slider->value() / 500.0);
    EXPECT_EQ(UndoCount(), 1u);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetAlphaMultiplicative()->ValueAt(0), 1.0);
    EXPECT_EQ(slider->value(), 500);
}

// An arrow key changes the value without a sliderPressed signal, so each step commits at once: two
// keys give two commands. Offset sliders count in whole units, so two steps from 0 give 2.0.
TEST_F(ColorTransformPanel, each_keyboard_step_of_a_slider_is_one_command)
{
    SelectAt(m_scene.tint, 10);
    QSlider* slider = Find<QSlider>("addGreenSlider");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetGreenAdditive()->ValueAt(0), 2.0);
    EXPECT_EQ(Find<QLineEdit>("addGreenEdit")->text(), "2");
}

// Each text lies outside its range, 0 to 2 for a multiplier and -255 to 255 for an offset. The
// panel must show one warning naming the bound, put the old text back and leave effect and history
// as they were.
TEST_F(ColorTransformPanel, typed_values_outside_their_range_are_warned_about_and_not_applied)
{
    SeedHistory();
    SelectAt(m_scene.tint, 10);
    struct Case
    {
        const char* edit;
        const char* text;
        const char* bound;
        const char* id;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"multRedEdit", "2.5", "2.00", "IDS_FXUI_MAX_VALUE", "1"},
        {"multAlphaEdit", "-0.5", "0.00", "IDS_FXUI_MIN_VALUE", "1"},
        {"addBlueEdit", "300", "255.00", "IDS_FXUI_MAX_VALUE", "0"},
        {"addRedEdit", "-256", "-255.00", "IDS_FXUI_MIN_VALUE", "0"},
    };
    for (const Case& c : cases) {
        m_messages.boxes.clear();
        Type(c.edit, c.text);
        ASSERT_EQ(m_messages.boxes.size(), 1u) << c.edit;
        EXPECT_EQ(m_messages.boxes[0].type, UT_MessageHandler::MessageType(1));
        const UT_String expected = UT_FormatMessage(FXUI_Panel::Label(c.id), c.bound);
        EXPECT_EQ(m_messages.boxes[0].text, expected) << c.edit;
        // The comparison above would also pass if the label had no place for the bound, since both
        // sides are formatted alike; this one makes sure that the user sees the number.
        EXPECT_NE(m_messages.boxes[0].text.ToQString().indexOf(c.bound), -1) << c.edit;
        EXPECT_EQ(Find<QLineEdit>(c.edit)->text(), c.shownAfter) << c.edit;
    }
    EXPECT_EQ(UndoCount(), 1u);
    float multipliers[4], offsets[4];
    m_scene.Colour().GetColorTransform(multipliers, offsets, 0);
    EXPECT_EQ(multipliers[0], 1.0f);
    EXPECT_EQ(multipliers[3], 1.0f);
    EXPECT_EQ(offsets[2], 0.0f);
    EXPECT_EQ(offsets[0], 0.0f);
}

// 1.25 sits at 625 on the slider (1.25 x 500). 1.2504 differs from it by 0.0004, which counts as
// no change: no command runs and the edit goes back to 1.25.
TEST_F(ColorTransformPanel, a_typed_value_in_range_is_one_step_and_retyping_the_shown_value_runs_nothing)
{
    SelectAt(m_scene.tint, 10);
    Type("multBlueEdit", "1.25");
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetBlueMultiplicative()->ValueAt(0), 1.25);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(Find<QSlider>("multBlueSlider")->value(), 625);
    Type("multBlueEdit", "1.2504");
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(Find<QLineEdit>("multBlueEdit")->text(), "1.25");
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetBlueMultiplicative()->ValueAt(0), 1.0);
    EXPECT_EQ(Find<QLineEdit>("multBlueEdit")->text(), "1");
}

// Where the decimal sign is a comma, the user types one and sees one.
class ColorTransformPanelInGerman : public ColorTransformPanel
{
protected:
    // The locale goes through the base constructor because it must be in force before SetUp loads
    // the form.
    ColorTransformPanelInGerman() : ColorTransformPanel(QLocale(QLocale::German, QLocale::Germany)) {}
};

TEST_F(ColorTransformPanelInGerman, a_multiplier_is_typed_and_shown_with_a_decimal_comma)
{
    SelectAt(m_scene.tint, 10);
    EXPECT_EQ(Find<QLineEdit>("multBlueEdit")->text(), "1");
    Type("multBlueEdit", "1,25");
    EXPECT_DOUBLE_EQ(m_scene.Colour().GetBlueMultiplicative()->ValueAt(0), 1.25);
    EXPECT_EQ(Find<QLineEdit>("multBlueEdit")->text(), "1,25");
    EXPECT_EQ(Find<QSlider>("multBlueSlider")->value(), 625);
    Find<QSlider>("multRedSlider")->setValue(750);
    EXPECT_EQ(Find<QLineEdit>("multRedEdit")->text(), "1,5");
}

// Scene frame 15 is effect frame 5, which is no key at first. Adding makes it one and unlocks the
// fields; removing is a command of its own, so the count runs 1, 2, 3 and one undo brings the key
// back.
TEST_F(ColorTransformPanel, between_key_frames_the_values_are_disabled_and_only_adding_is_offered)
{
    SeedHistory();
    SelectAt(m_scene.tint, 15);
    for (const char* name : {"multRedEdit", "addAlphaEdit"})
        EXPECT_FALSE(Find<QLineEdit>(name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QSlider>("addAlphaSlider")->isEnabled());
    QPushButton* add = Find<QPushButton>("addPoint");
    QPushButton* remove = Find<QPushButton>("removePoint");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(m_scene.Colour().IsKeyFrame(5));
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_EQ(m_scene.Undo().GetUndoLabel(), FXUI_Panel::Label("IDS_FXUI_ADD_CT_KEY"));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("multRedEdit")->isEnabled());

    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_FALSE(m_scene.Colour().IsKeyFrame(5));
    EXPECT_EQ(UndoCount(), 3u);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_TRUE(m_scene.Colour().IsKeyFrame(5));
}

// Both ends of the effect are key frames, so their values can be edited, but these two keys cannot
// be removed and there is nothing to add.
TEST_F(ColorTransformPanel, the_first_and_last_frames_offer_neither_adding_nor_removing)
{
    for (int frame : {10, 29}) {
        SelectAt(m_scene.tint, frame);
        EXPECT_TRUE(Find<QLineEdit>("multRedEdit")->isEnabled()) << frame;
        EXPECT_FALSE(Find<QPushButton>("addPoint")->isEnabled()) << frame;
        EXPECT_FALSE(Find<QPushButton>("removePoint")->isEnabled()) << frame;
    }
}

// -12.7 tells truncation from rounding down, which would give -13; 12.7 tells it from rounding to
// the nearest, which would give 13.
TEST_F(ColorTransformPanel, offsets_show_their_value_truncated_toward_zero)
{
    for (double value : {12.7, -12.7}) {
        CInterpolation& red = *m_scene.Colour().GetRedAdditive();
        double v = value, frameOut = 0.0;
        // The curve is changed directly, without a command, so SelectAt has to follow to make the
        // panel read it.
        red.MovePoint(0, v, frameOut);
        SelectAt(m_scene.tint, 10);
        EXPECT_EQ(Find<QLineEdit>("addRedEdit")->text(), value > 0 ? "12" : "-12");
        EXPECT_EQ(Find<QSlider>("addRedSlider")->value(), value > 0 ? 12 : -12);
    }
}

TEST_F(ColorTransformPanel, flatten_is_set_directly_and_leaves_the_history_alone)
{
    SeedHistory();
    SelectAt(m_scene.tint, 10);
    QCheckBox* flatten = Find<QCheckBox>("flattenCB");
    EXPECT_FALSE(flatten->isChecked());
    // Clicks near the left edge, where the box is drawn in a left-to-right layout; the middle of a
    // wide check box may lie outside the part that reacts to the mouse.
    QTest::mouseClick(flatten, Qt::LeftButton, {}, QPoint(6, flatten->height() / 2));
    EXPECT_TRUE(m_scene.Colour().GetFlatten());
    QTest::mouseClick(flatten, Qt::LeftButton, {}, QPoint(6, flatten->height() / 2));
    EXPECT_FALSE(m_scene.Colour().GetFlatten());
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(m_scene.Undo().GetUndoLabel(), UT_String("seed"));
}

TEST_F(ColorTransformPanel, without_a_colour_transform_the_panel_stays_as_it_is)
{
    SelectAt(m_scene.shadow, 0);
    // A refresh would show 1 here, as in the other cases; 1.00 means that the panel has not
    // written to the field.
    EXPECT_EQ(Find<QLineEdit>("multRedEdit")->text(), "1.00");
    Type("multRedEdit", "1.5");
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_TRUE(m_messages.boxes.empty());
}

} // namespace
