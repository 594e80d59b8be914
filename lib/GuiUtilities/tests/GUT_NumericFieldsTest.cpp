/*
 * Checks how the numeric field types turn typed text into values and back, and how GUT_SpinBox
 * treats steps and the Return key. InputValue splits the text into a number and a unit, converts
 * from that unit, or from the display unit if none was typed, and OutputValue formats the result
 * in the display unit. Unit words come from the string table, so the tests cut their letters out
 * of the table entries. A GUT_RecordingHandler collects the messages that rejected input raises.
 */
#include "GUT_Angle.h"
#include "GUT_Coordinate.h"
#include "GUT_Number.h"
#include "GUT_RecordingHandler.h"
#include "GUT_SpinBox.h"
#include "UT_LoadString.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

UT_String Gut(const char* id)
{
    return UT_LoadString(UT_String(id), "GUT_Strings");
}

UT_String S(const char* text)
{
    return UT_String(text);
}

// SetUnit chooses the unit for display, while SetValue is told separately which unit its number is
// in; both are the same here.
GUT_Coordinate CoordinateShownIn(UT_Coordinate::Units unit, double value = 0.0)
{
    GUT_Coordinate c;
    c.SetUnit(unit);
    c.SetValue(value, unit);
    return c;
}

TEST(NumericalData, floats_show_at_most_two_decimals_without_trailing_zeros)
{
    const GUT_Number any;
    // 0.125 rounds up to "0.13", and -0.004 rounds to a plain "0" without a minus sign.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{2.0, "2"}, {1.5, "1.5"}, {0.125, "0.13"}, {-0.004, "0"}, {-1.25, "-1.25"}, {12.3, "12.3"}};
    for (const auto& c : cases)
        EXPECT_EQ(any.FormatFloatValue(c.value), S(c.text)) << c.value;
}

TEST(NumericalData, the_unit_starts_at_the_first_blank_or_letter)
{
    // Starts with old text to show that an input without a unit clears it.
    UT_String unit = S("stale");
    GUT_NumericalData::GetUnitStringEntered(S("12"), unit);
    EXPECT_TRUE(unit.empty());
    GUT_NumericalData::GetUnitStringEntered(S("30.48 \t cm"), unit);
    EXPECT_EQ(unit, S("cm"));
    // The "e" is a letter, so the number ends at 1 and the rest is taken as a unit; exponents are
    // not supported.
    GUT_NumericalData::GetUnitStringEntered(S("1e5"), unit);
    EXPECT_EQ(unit, S("e5"));
    GUT_NumericalData::GetUnitStringEntered(S("4 "), unit);
    EXPECT_TRUE(unit.empty()) << "trailing blanks are no unit";
}

TEST(Coordinate, a_plain_number_is_taken_in_the_display_unit)
{
    GUT_Coordinate c = CoordinateShownIn(UT_Coordinate::eInch);
    c.InputValue(S("12"));
    EXPECT_DOUBLE_EQ(c.GetValue(UT_Coordinate::eInch), 12.0);
    EXPECT_EQ(c.OutputValue(), S("12"));
}

TEST(Coordinate, a_typed_unit_sets_the_unit_of_the_value)
{
    GUT_Coordinate c = CoordinateShownIn(UT_Coordinate::eInch);
    const UT_String cmToken = Gut("IDS_GUT_INPUT_CM");
    // The first letter of the token is enough, and in lower case too. 30.48 cm / 2.54 is 12
    // inches.
    c.InputValue(S("30.48 ") + cmToken.substr(0, 1).lower());
    EXPECT_NEAR(c.GetValue(UT_Coordinate::eCentimeter), 30.48, 1e-9);
    EXPECT_NEAR(c.GetValue(UT_Coordinate::eInch), 12.0, 1e-9) << "shown back in inches";
    c.ShowUnit(true);
    // The typed unit applies to that one input; the field goes on showing inches.
    EXPECT_EQ(c.OutputValue(), S("12 ") + Gut("IDS_GUT_OUTPUT_INCH"));
}

TEST(Coordinate, a_direction_letter_counts_only_in_a_field_shown_in_that_unit)
{
    GUT_RecordingHandler messages;
    // The first letter of the token is the positive direction and the second the negative one, so
    // "2" with the second letter is -2.
    const UT_String ew = Gut("IDS_GUT_INPUT_EW");
    GUT_Coordinate field = CoordinateShownIn(UT_Coordinate::eFieldEastWest, 5.0);
    field.InputValue(S("2") + ew.substr(1, 1));
    EXPECT_DOUBLE_EQ(field.GetValue(UT_Coordinate::eFieldEastWest), -2.0);
    field.InputValue(S("3") + ew.substr(0, 1));
    EXPECT_DOUBLE_EQ(field.GetValue(UT_Coordinate::eFieldEastWest), 3.0);
    EXPECT_TRUE(messages.boxes.empty());

    // The same letter is not a unit for a field shown in centimetres, so the value stays at 5 and
    // one message is raised.
    GUT_Coordinate cm = CoordinateShownIn(UT_Coordinate::eCentimeter, 5.0);
    cm.InputValue(S("2") + ew.substr(1, 1));
    EXPECT_DOUBLE_EQ(cm.GetValue(UT_Coordinate::eCentimeter), 5.0) << "unchanged";
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, Gut("IDS_GUT_UNKNOWN_FORMAT"));
}

TEST(Coordinate, an_exponent_is_read_as_an_unknown_unit)
{
    GUT_RecordingHandler messages;
    GUT_Coordinate c = CoordinateShownIn(UT_Coordinate::eCentimeter, 7.0);
    // Read as 1 with the unit "e5", not as 100000, so the input is refused and the 7 stays.
    c.InputValue(S("1e5"));
    EXPECT_DOUBLE_EQ(c.GetValue(UT_Coordinate::eCentimeter), 7.0);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST(Coordinate, front_back_takes_one_letter_or_the_two_letter_back_word)
{
    const UT_String fb = Gut("IDS_GUT_INPUT_FB");
    // Guards the substr calls below. The token holds the front letter, the back letter and then a
    // two-letter word for back.
    ASSERT_EQ(fb.size(), 4u);
    GUT_Coordinate c = CoordinateShownIn(UT_Coordinate::eFieldFrontBack);
    // Starts as true, so the front letter has to set it to false explicitly.
    bool negative = true;
    UT_String unit = fb.substr(0, 1);
    EXPECT_TRUE(c.IsUnit(unit, UT_Coordinate::eFieldFrontBack, negative));
    EXPECT_FALSE(negative);
    unit = fb.substr(1, 1);
    EXPECT_TRUE(c.IsUnit(unit, UT_Coordinate::eFieldFrontBack, negative));
    EXPECT_TRUE(negative);
    unit = fb.substr(2, 2).lower();
    EXPECT_TRUE(c.IsUnit(unit, UT_Coordinate::eFieldFrontBack, negative));
    EXPECT_TRUE(negative);
    unit = fb.substr(0, 1) + fb.substr(0, 1) + fb.substr(0, 1);
    EXPECT_FALSE(c.IsUnit(unit, UT_Coordinate::eFieldFrontBack, negative)) << "three letters";
}

TEST(Coordinate, world_units_need_exactly_the_two_letter_token)
{
    GUT_Coordinate c;
    bool negative = false;
    UT_String unit = Gut("IDS_GUT_INPUT_WU").lower();
    EXPECT_TRUE(c.IsUnit(unit, UT_Coordinate::eWorld, negative));
    // One letter is not enough here, unlike for centimetres.
    unit = unit.substr(0, 1);
    EXPECT_FALSE(c.IsUnit(unit, UT_Coordinate::eWorld, negative));
}

TEST(Coordinate, tiny_direction_values_show_as_one_hundredth_with_units_only)
{
    // 0.004 rounds to "0", which has no direction. With units shown it becomes 0.01, so that the
    // letter still tells which side the value is on.
    GUT_Coordinate c = CoordinateShownIn(UT_Coordinate::eFieldEastWest, 0.004);
    EXPECT_EQ(c.OutputValue(), S("0"));
    c.ShowUnit(true);
    EXPECT_EQ(c.OutputValue(), S("0.01 ") + Gut("IDS_GUT_OUTPUT_E"));
    c.SetValue(-0.004, UT_Coordinate::eFieldEastWest);
    EXPECT_EQ(c.OutputValue(), S("0.01 ") + Gut("IDS_GUT_OUTPUT_W"));
    GUT_Coordinate ns = CoordinateShownIn(UT_Coordinate::eFieldNorthSouth, -3.0);
    ns.ShowUnit(true);
    // The letter carries the sign, so -3 shows as "3" with the letter for south and no minus.
    EXPECT_EQ(ns.OutputValue(), S("3 ") + Gut("IDS_GUT_OUTPUT_S"));
    EXPECT_TRUE(ns.GetUnitString().empty());
}

TEST(Angle, a_unit_word_converts_and_an_unknown_word_changes_nothing_silently)
{
    GUT_RecordingHandler messages;
    GUT_Angle a;
    a.SetUnit(UT_Angle::eDegrees);
    a.SetValue(10.0, UT_Angle::eDegrees);
    // Unlike a coordinate, an angle drops input with an unknown unit without raising a message,
    // and the number 45 is dropped with it.
    a.InputValue(S("45 foo"));
    EXPECT_DOUBLE_EQ(a.GetValue(UT_Angle::eDegrees), 10.0);
    EXPECT_TRUE(messages.boxes.empty());

    // Pi radians are 180 degrees; the value is converted while the display stays in degrees.
    a.InputValue(S("3.14159265358979 ") + Gut("IDS_GUT_INPUT_RAD").lower());
    EXPECT_NEAR(a.GetValue(UT_Angle::eDegrees), 180.0, 1e-6);
    a.ShowUnit(true);
    EXPECT_EQ(a.OutputValue(), S("180 ") + Gut("IDS_GUT_OUTPUT_DEG"));
    a.InputValue(S("90"));
    EXPECT_EQ(a.OutputValue(), S("90 ") + Gut("IDS_GUT_OUTPUT_DEG"));
}

TEST(Number, whole_and_decimal_numbers_end_in_one_blank)
{
    GUT_Number n;
    // A new GUT_Number shows whole numbers, so 2.6 is rounded to 3. Decimals appear only after
    // SetUnit(eDecimal).
    n.InputValue(S("2.6"));
    EXPECT_EQ(n.OutputValue(), S("3 "));
    n.SetUnit(UT_Number::eDecimal);
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{2.0, "2 "}, {2.5, "2.5 "}, {2.25, "2.25 "}, {-1.1, "-1.1 "}};
    for (const auto& c : cases) {
        n.SetValue(c.value);
        EXPECT_EQ(n.OutputValue(), S(c.text)) << c.value;
    }
    EXPECT_TRUE(n.GetUnitString().empty());
}

TEST(SpinBox, each_arrow_step_commits_like_a_finished_edit)
{
    GUT_SpinBox box(nullptr, QStringLiteral("spin"));
    QSignalSpy finished(&box, &QSpinBox::editingFinished);
    // The box starts at 0. This step raises it to 1 and reports one finished edit; the step by 0
    // that follows must not report another, which leaves the count at 1.
    box.stepBy(1);
    box.stepBy(0);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(box.objectName(), QStringLiteral("spin"));
}

TEST(SpinBox, return_stays_in_the_field_outside_modal_dialogs)
{
    QWidget window;
    GUT_SpinBox box(&window);
    window.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Events start out accepted. Ignoring this one first means that isAccepted is true only if the
    // spin box accepted it.
    press.ignore();
    QApplication::sendEvent(&box, &press);
    EXPECT_TRUE(press.isAccepted());
    // Qt sends this event before it looks for a shortcut. Accepting it claims the key for the
    // field, so Return arrives as a normal key press and triggers no shortcut in the window.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    override.ignore();
    EXPECT_TRUE(QApplication::sendEvent(&box, &override));
    EXPECT_TRUE(override.isAccepted());
}

} // namespace
