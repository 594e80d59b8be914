/*
 * Checks colours in memory: how a gradient is read between its markers, how markers are added,
 * moved and removed, and how values are kept per style. Default-made style and colour ids are
 * taken to be distinct, and several tests depend on that. Gradient gives a colour with no markers,
 * so a test adds each one it needs, while Markers copies a style's markers out for comparison.
 */
#include "CM_Color.h"
#include "CM_ColorMap.h"
#include "CM_SingleVersionColor.h"
#include "CM_TestSupport.h"

#include <gtest/gtest.h>

using cmtest::Solid;

namespace {

const CM_Rgba kBlack(0, 0, 0, 255);
const CM_Rgba kWhite(255, 255, 255, 255);

std::unique_ptr<CM_Color> Gradient(const CM_StyleId& style)
{
    return std::make_unique<CM_Color>(style, UT_String("g"), CM_Color::kLinearGradient, CM_ColorId_t(),
                                      false);
}

std::vector<CM_GradientData> Markers(const CM_Color& color, const CM_StyleId& style)
{
    std::vector<CM_GradientData> markers;
    for (auto it = color.Begin(style), end = color.End(style); !(it == end); ++it)
        markers.push_back(*it);
    return markers;
}

} // namespace

TEST(CM_Color, gradient_colours_are_interpolated_and_clamped_to_the_end_markers)
{
    const CM_StyleId style;
    auto color = Gradient(style);
    color->AddColorMarker(style, CM_GradientData(0.0, kBlack, 0));
    color->AddColorMarker(style, CM_GradientData(1.0, kWhite, 0));
    // Channels are cut, not rounded: halfway from 0 to 255 is 127.5 and reads 127, a quarter is
    // 63.75 and reads 63. Values of t outside 0 to 1 take the nearer end marker.
    struct Case
    {
        double t;
        CM_Rgba expected;
    } const cases[] = {
        {0.5, CM_Rgba(127, 127, 127, 255)}, {-0.1, kBlack}, {1.5, kWhite}, {1.0, kWhite}, {0.0, kBlack},
        {0.25, CM_Rgba(63, 63, 63, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(color->GetColor(style, c.t), c.expected) << "t = " << c.t;
}

TEST(CM_Color, markers_at_one_place_read_the_later_one_and_near_markers_read_the_upper)
{
    const CM_StyleId style;
    auto color = Gradient(style);
    color->AddColorMarker(style, CM_GradientData(0.0, kBlack, 0));
    color->AddColorMarker(style, CM_GradientData(0.5, CM_Rgba(10, 0, 0, 255), 0));
    color->AddColorMarker(style, CM_GradientData(0.5, CM_Rgba(20, 0, 0, 255), 0));
    EXPECT_EQ(color->GetColor(style, 0.5).r, 20);

    auto close = Gradient(style);
    close->AddColorMarker(style, CM_GradientData(0.3, kBlack, 0));
    // The gap is 0.0000005; this close, a read at 0.3 itself gives the upper marker's white
    // instead of the black stored there.
    close->AddColorMarker(style, CM_GradientData(0.3000005, kWhite, 0));
    EXPECT_EQ(close->GetColor(style, 0.3), kWhite);
}

TEST(CM_Color, adding_markers_to_a_solid_colour_adds_its_copy_at_one)
{
    const CM_StyleId style;
    CM_Color color(style, UT_String("s"), CM_Color::kSolid, CM_ColorId_t(), false);
    // One call leaves two markers, at 0 and at 1, and the returned id belongs to the second, which
    // has the higher id.
    const int id = color.AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(1, 2, 3, 255), 0));
    const auto markers = Markers(color, style);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].m_position, 0.0);
    EXPECT_EQ(markers[1].m_position, 1.0);
    EXPECT_EQ(markers[1].m_id, id);
    EXPECT_EQ(markers[1].m_color, CM_Rgba(1, 2, 3, 255));
    EXPECT_LT(markers[0].m_id, id);
}

TEST(CM_Color, gradient_markers_stay_sorted_when_added_and_moved)
{
    const CM_StyleId style;
    auto color = Gradient(style);
    color->AddColorMarker(style, CM_GradientData(0.8, kWhite, 0));
    // The id, not the index, names the marker from here on, since sorting moves it: from second
    // place at 0.5 to last at 0.9.
    const int middle = color->AddColorMarker(style, CM_GradientData(0.5, kBlack, 0));
    color->AddColorMarker(style, CM_GradientData(0.1, kBlack, 0));
    auto positions = [&] {
        std::vector<double> p;
        for (const auto& m : Markers(*color, style))
            p.push_back(m.m_position);
        return p;
    };
    EXPECT_EQ(positions(), (std::vector<double>{0.1, 0.5, 0.8}));

    color->ModifyColorMarker(style, CM_GradientData(0.9, kWhite, middle), true);
    EXPECT_EQ(positions(), (std::vector<double>{0.1, 0.8, 0.9}));
    EXPECT_EQ(color->GetColorMarker(style, middle).m_color, kWhite);

    auto next = color->RemoveColorMarker(style, middle);
    EXPECT_TRUE(next == color->End(style));
    EXPECT_EQ(color->Size(style), 2u);
}

TEST(CM_Color, a_style_without_markers_reads_opaque_black)
{
    const CM_StyleId style;
    CM_Color color(style, UT_String("empty"), CM_Color::kLinearGradient, CM_ColorId_t(), false);
    EXPECT_EQ(color.GetColor(style), kBlack);
    EXPECT_EQ(color.GetColor(style, 0.5), kBlack);
    // A style the colour does not hold at all reads the same as one it holds without markers.
    EXPECT_EQ(color.GetColor(CM_StyleId(), 0.5), kBlack);
    EXPECT_TRUE(color.IsOpaque(style));
}

TEST(CM_Color, the_last_value_is_never_removed_and_changing_to_a_present_style_keeps_it)
{
    const CM_StyleId a, b;
    auto color = Solid(a, kBlack);
    // Style a is the only one, so the request is ignored.
    color->RemoveVersion(a);
    EXPECT_TRUE(color->HasStyle(a));

    color->DuplicateStyle(a, b);
    color->ModifyColorMarker(b, CM_GradientData(0.0, kWhite, 1), true);
    // Style b is already there, so a's black is dropped and b stays white; when the target is
    // absent, as in the change back to a further down, the value moves to the new id.
    color->ChangeStyle(a, b);
    EXPECT_FALSE(color->HasStyle(a));
    EXPECT_EQ(color->GetColor(b), kWhite);

    color->ChangeStyle(b, a);
    EXPECT_TRUE(color->HasStyle(a));
    EXPECT_FALSE(color->HasStyle(b));

    color->DuplicateStyle(a, b);
    color->RemoveValuesExcept(std::vector<CM_StyleId>{b, b});
    EXPECT_EQ(color->GetStyles(), std::vector<CM_StyleId>{b});
    // No style matches this fresh id, so a plain filter would empty the colour; the last value
    // stays instead.
    color->RemoveValuesExcept(CM_StyleId());
    EXPECT_EQ(color->GetStyles(), std::vector<CM_StyleId>{b});
}

TEST(CM_Color, copying_values_follows_the_marker_counter_of_the_source)
{
    const CM_StyleId style;
    auto source = Gradient(style);
    for (int i = 0; i < 5; ++i)
        source->AddColorMarker(style, CM_GradientData(i / 5.0, kBlack, 0));
    auto copy = Gradient(CM_StyleId());
    // The copy starts under another style with a counter of its own; CopyValues must bring the
    // counter too, or the marker added next could repeat a source id.
    copy->CopyValues(*source);
    const int added = copy->AddColorMarker(style, CM_GradientData(0.9, kWhite, 0));
    for (const auto& marker : Markers(*source, style))
        EXPECT_GT(added, marker.m_id);
    EXPECT_EQ(copy->GetColorType(), CM_Color::kLinearGradient);
}

TEST(CM_Color, a_single_version_colour_keeps_one_value_of_the_source)
{
    const CM_StyleId a, b;
    auto source = Solid(a, kBlack);
    source->DuplicateStyle(a, b);
    source->Clear(b);
    source->AddColorMarker(b, CM_GradientData(0.0, kWhite, 0));

    CM_SingleVersionColor single(*source, b);
    EXPECT_EQ(single.GetColor().GetStyles(), std::vector<CM_StyleId>{b});
    EXPECT_EQ(single.GetColor().GetColor(b), kWhite);
    EXPECT_NE(single.GetColor().m_id, source->m_id);

    CM_SingleVersionColor other(*source, a);
    // The two hold different styles, b and a; the black of a arrives under b, the style that
    // single keeps.
    single.ModifyColor(other);
    EXPECT_EQ(single.GetColor().GetColor(b), kBlack);
}

TEST(CM_Color, corrections_are_found_by_key_and_removed_by_id)
{
    auto color = Solid(CM_StyleId(), kBlack);
    const CM_ColorId_t half, quarter;
    color->GetCorrections()[0.5f] = half;
    color->GetCorrections()[0.25f] = quarter;
    // Starts at -1 so that the check below proves FindCorrection wrote the id.
    CM_ColorId_t found(-1);
    EXPECT_TRUE(color->FindCorrection(0.5f, found));
    EXPECT_EQ(found, half);
    color->RemoveCorrection(half);
    EXPECT_FALSE(color->FindCorrection(0.5f, found));
    EXPECT_EQ(color->GetCorrections().size(), 1u);
}

TEST(CM_ColorMap, an_id_already_present_keeps_its_entry)
{
    const CM_ColorId_t id;
    auto first = Solid(CM_StyleId(), kBlack, id);
    auto second = Solid(CM_StyleId(), kWhite, id);
    CM_ColorMap map;
    EXPECT_TRUE(map.AddColor(first.get()));
    EXPECT_FALSE(map.AddColor(second.get()));
    EXPECT_EQ(map.GetColor(id), first.get());
    // Same id but a different object from the one held: removal goes by pointer, so first stays.
    map.RemoveColor(second.get());
    EXPECT_EQ(map.GetColor(id), first.get());
    map.RemoveColor(first.get());
    EXPECT_EQ(map.GetColor(id), nullptr);
}

TEST(CM_Color, every_live_colour_has_its_own_canvas_object_id)
{
    // Both exist at once when compared, so the test says nothing about ids after a colour is
    // destroyed.
    CM_Color a, b;
    EXPECT_NE(a.GetCanvasObjId(), b.GetCanvasObjId());
}
