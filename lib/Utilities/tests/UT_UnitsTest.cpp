/*
 * Checks unit conversion for angles and coordinates, the value and unit held by a number, and
 * rounding to a step. Coordinates get the widest cover: a table of conversions is run forwards and
 * backwards, and a separate test shows when the world size is read.
 */
#include "UT_Angle.h"
#include "UT_Coordinate.h"
#include "UT_Number.h"
#include "UT_Round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(UT_Angle, reads_a_value_in_either_unit)
{
    UT_Angle angle;
    angle.SetValue(180.0, UT_Angle::eDegrees);
    EXPECT_NEAR(angle.GetValue(UT_Angle::eRadians), std::numbers::pi, 1e-12);
    EXPECT_DOUBLE_EQ(angle.GetValue(UT_Angle::eDegrees), 180.0);
    angle.SetValue(std::numbers::pi / 2, UT_Angle::eRadians);
    EXPECT_NEAR(angle.GetValue(UT_Angle::eDegrees), 90.0, 1e-12);
}

TEST(UT_Angle, the_display_unit_does_not_change_the_value)
{
    UT_Angle angle;
    angle.SetValue(1.0, UT_Angle::eRadians);
    angle.SetUnit(UT_Angle::eDegrees);
    EXPECT_EQ(angle.GetUnit(), UT_Angle::eDegrees);
    EXPECT_DOUBLE_EQ(angle.GetValue(UT_Angle::eRadians), 1.0);
}

TEST(UT_Angle, an_unknown_unit_reads_the_value_unconverted)
{
    UT_Angle angle;
    angle.SetValue(30.0, UT_Angle::eDegrees);
    // The 30 set in degrees comes back as 30; a conversion to radians would give about 0.5236.
    EXPECT_DOUBLE_EQ(angle.GetValue(static_cast<UT_Angle::Units>(7)), 30.0);
}

struct Conversion
{
    double value;
    UT_Coordinate::Units from;
    UT_Coordinate::Units to;
    double expected;
};

TEST(UT_Coordinate, converts_between_the_units_of_the_table)
{
    // World units in one east-west field (E) and one front-back field (D). An inch is two
    // east-west fields, 2 x 208.3333 = 416.6667 world units, and a north-south field is 0.75 x E =
    // 156.25.
    const double E = 5000.0 / 24.0;
    const double D = 2500.0 / (std::tan(0.261903) * 12.0);
    using U = UT_Coordinate;
    const Conversion cases[] = {
        {1.0, U::eInch, U::eCentimeter, 2.54},
        {1.0, U::eInch, U::eWorld, 416.6667},
        {1.0, U::eInch, U::eFieldEastWest, 2.0},
        {1.0, U::eInch, U::eFieldNorthSouth, 8.0 / 3.0},
        {1.0, U::eFieldEastWest, U::eWorld, 208.3333},
        {1.0, U::eFieldNorthSouth, U::eWorld, 0.75 * E},
        {1.0, U::eFieldFrontBack, U::eWorld, D},
        {1.0, U::eFieldFrontBack, U::eInch, D / (2 * E)},
        {2.54, U::eCentimeter, U::eInch, 1.0},
        {1.27, U::eCentimeter, U::eFieldEastWest, 1.0},
        {0.9525, U::eCentimeter, U::eFieldNorthSouth, 1.0},
        {E, U::eWorld, U::eFieldEastWest, 1.0},
        {D, U::eWorld, U::eFieldFrontBack, 1.0},
        {1.0, U::eCentimeter, U::eFieldFrontBack, 1.0 / (2.54 * D / (2 * E))},
        {1.0, U::eFieldEastWest, U::eFieldNorthSouth, 4.0 / 3.0}, // through world units
    };
    for (const Conversion& c : cases) {
        UT_Coordinate coordinate;
        coordinate.SetValue(c.value, c.from);
        // The tolerance has to admit table entries rounded to four decimals, such as 416.6667.
        EXPECT_NEAR(coordinate.GetValue(c.to), c.expected, 1e-4) << int(c.from) << " -> " << int(c.to);
        // And back again.
        coordinate.SetValue(c.expected, c.to);
        EXPECT_NEAR(coordinate.GetValue(c.from), c.value, 1e-4) << int(c.to) << " -> " << int(c.from);
    }
}

TEST(UT_Coordinate, sizes_follow_the_world_size_set_at_start_up)
{
    const float saved = UT_COORDINATE_WORLD_SIZE;
    UT_COORDINATE_WORLD_SIZE = 2400.0f;
    UT_Coordinate coordinate;
    // The global is restored before the conversion, so the 100 below (2400 / 24) can only come
    // from a size taken at construction. Restoring it also keeps the other coordinate tests on
    // their usual size.
    UT_COORDINATE_WORLD_SIZE = saved;
    coordinate.SetValue(1.0, UT_Coordinate::eFieldEastWest);
    EXPECT_DOUBLE_EQ(coordinate.GetValue(UT_Coordinate::eWorld), 100.0);
}

TEST(UT_Number, keeps_value_and_unit)
{
    UT_Number number;
    number.SetValue(2.5);
    number.SetUnit(UT_Number::eDecimal);
    EXPECT_DOUBLE_EQ(number.GetValue(), 2.5);
    EXPECT_EQ(number.GetUnit(), UT_Number::eDecimal);
}

TEST(UT_Round, rounds_to_the_nearest_step)
{
    EXPECT_DOUBLE_EQ(UT_Round(7.4, 5.0), 5.0);
    EXPECT_DOUBLE_EQ(UT_Round(7.5, 5.0), 10.0);
    // Halves go upwards, not away from zero: -2.5 / 5 = -0.5 becomes 0, while -2.6 / 5 = -0.52
    // becomes -1 step.
    EXPECT_DOUBLE_EQ(UT_Round(-2.5, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(UT_Round(-2.6, 5.0), -5.0);
    EXPECT_DOUBLE_EQ(UT_Round(0.126, 0.25), 0.25);
}

} // namespace
