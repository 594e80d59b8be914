// The alpha a movie clip import hands on: the options' percentage only with
// the override on, and never outside 0 to 100.

#include "XRV_MovieClipAlpha.h"

#include <gtest/gtest.h>

namespace {

TEST(MovieClipAlpha, the_override_alone_gives_an_alpha_and_it_is_clamped_to_a_percentage)
{
    const struct
    {
        bool overrideEnabled;
        int percentage;
        float alpha;
    } cases[] = {
        {false, 40, 0.0f}, {true, 40, 40.0f}, {true, 150, 100.0f}, {true, -20, 0.0f}, {false, 150, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(XRV_MovieClipAlpha(c.overrideEnabled, c.percentage), c.alpha)
            << c.overrideEnabled << " " << c.percentage;
}

} // namespace
