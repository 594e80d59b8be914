/*
 * Checks the colour picker controller through recorders on both of its sides. RecordingPanel
 * stands in for the platform panel and Receiver for the listener, so a test pushes a colour with
 * SetListener or plays the panel with OnColorChange and OnGradient, then reads what reached the
 * other side. The ColorPicker fixture installs a maker before it asks for the controller, because
 * the controller is a single shared instance that gets its panel when it is made. Destroy brackets
 * each test, so no selection, receiver or panel carries over to the next.
 */
#include "CUI_ColorPickerCtrl.h"
#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerInterf.h"
#include "CUI_ColorPickerListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The platform side as the controller sees it: records every call.
class RecordingPanel : public CUI_ColorPickerInterf
{
public:
    explicit RecordingPanel(CUI_ColorPickerCtrl* ctrl, int* deleted) : ctrl(ctrl), deleted(deleted) {}
    ~RecordingPanel() override
    {
        // The counter belongs to the maker, so it can still be read once the panel is gone.
        ++*deleted;
        // A null pointer means the controller went first and has called ControllerDeleted.
        // Otherwise the panel takes the controller with it, and InterfaceDeleted must come before
        // the delete so that the controller no longer counts on a panel that is already being
        // destroyed.
        if (ctrl) {
            ctrl->InterfaceDeleted();
            delete ctrl;
        }
    }
    void ControllerDeleted() override { ctrl = nullptr; }
    void SetCurrentColor(const CM_SingleVersionColor& colour, bool isGradient) override
    {
        // The colour is read in its own style, and one entry is added per call, so the size of the
        // vector tells how often the panel was told.
        shown.push_back(colour.GetColor().GetColor(colour.GetStyle()));
        shownGradient = isGradient;
    }
    void Enable(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    void EnableGradientAndName(bool enable) override { accessory = enable; }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    void RedrawGradient() override { ++redraws; }

    CUI_ColorPickerCtrl* ctrl;
    int* deleted;
    std::vector<CM_Rgba> shown;
    bool shownGradient = false;
    bool accessory = false;
    std::vector<std::string> calls;
    int redraws = 0;
};

class RecordingMaker : public CUI_ColorPickerInterf::Maker
{
public:
    CUI_ColorPickerInterf* Make(CUI_ColorPickerCtrl* ctrl) override
    {
        made = new RecordingPanel(ctrl, &deleted);
        return made;
    }
    // Points to the latest panel only; a second Make overwrites it, and it dangles once that panel
    // is deleted.
    RecordingPanel* made = nullptr;
    int deleted = 0;
};

class Receiver : public CUI_ColorPickerListener
{
public:
    void OnColorPickerChange(const CM_SingleVersionColor& colour) override
    {
        colours.push_back(colour.GetColor().GetColor(colour.GetStyle()));
        types.push_back(colour.GetColor().GetColorType());
    }
    void OnColorTypeChange(bool gradient) override { typeChanges.push_back(gradient); }
    std::vector<CM_Rgba> colours;
    std::vector<CM_Color::enColorType> types;
    std::vector<bool> typeChanges;
};

// The caller owns the result. It has a single marker at position 0.
CM_SingleVersionColor* Solid(CM_Rgba rgba, const char* name = "solid")
{
    auto* colour = new CM_SingleVersionColor(UT_String(name), CM_Color::kSolid, CM_ColorId_t(), false);
    colour->GetColor().AddColorMarker(colour->GetStyle(), CM_GradientData(0.0, rgba, 0));
    return colour;
}

// Red at 0, green at 0.5, blue at 1.
CM_SingleVersionColor* ThreeMarkers(CM_Color::enColorType type)
{
    auto* colour = new CM_SingleVersionColor(UT_String("ramp"), type, CM_ColorId_t(), false);
    CM_Color& value = colour->GetColor();
    value.AddColorMarker(colour->GetStyle(), CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
    value.AddColorMarker(colour->GetStyle(), CM_GradientData(0.5, CM_Rgba(0, 255, 0, 255), 0));
    value.AddColorMarker(colour->GetStyle(), CM_GradientData(1.0, CM_Rgba(0, 0, 255, 255), 0));
    return colour;
}

// Lists the marker positions in iteration order, so a test can compare order and count at once.
std::vector<double> Positions(const CM_SingleVersionColor& colour)
{
    std::vector<double> positions;
    const CM_Color& value = colour.GetColor();
    for (auto it = value.Begin(colour.GetStyle()); !(it == value.End(colour.GetStyle())); ++it)
        positions.push_back((*it).m_position);
    return positions;
}

class ColorPicker : public ::testing::Test
{
protected:
    ColorPicker()
    {
        // An instance left by an earlier test would have been made without this maker. The members
        // are initialised before this body runs, so the maker is already installed when
        // GetInstance builds the new pair.
        CUI_ColorPickerCtrl::Destroy();
        ctrl = &CUI_ColorPickerCtrl::GetInstance();
        panel = maker.made;
    }
    // Runs before the members are destroyed: the panel's destructor still writes to the counter in
    // maker.
    ~ColorPicker() override { CUI_ColorPickerCtrl::Destroy(); }

    RecordingMaker maker;
    // Declared after maker because it holds its address, and therefore undone before maker goes.
    UT_Link<CUI_ColorPickerInterf::Maker>::Scope installed{&maker};
    CUI_ColorPickerCtrl* ctrl = nullptr;
    RecordingPanel* panel = nullptr;
    Receiver receiver;
};

TEST_F(ColorPicker, a_solid_colour_with_gradients_allowed_shows_its_markers_as_a_linear_gradient)
{
    std::unique_ptr<CM_SingleVersionColor> colour(Solid(CM_Rgba(10, 20, 30, 255)));
    ctrl->SetListener(&receiver, *colour, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->accessory);
    EXPECT_FALSE(panel->shownGradient);
    ASSERT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(panel->shown.back(), CM_Rgba(10, 20, 30, 255));
    EXPECT_GE(panel->redraws, 1);
    EXPECT_EQ(ctrl->GetGradient().GetColor().GetColorType(), CM_Color::kLinearGradient);
    // The pushed colour had one marker at 0; the gradient made from it also has one at 1, so there
    // are two ends to edit while the colour itself stays solid.
    EXPECT_EQ(Positions(ctrl->GetGradient()), (std::vector<double>{0.0, 1.0}));
    CM_GradientData selected;
    ASSERT_TRUE(ctrl->GetSelectedGradientData(selected));
    EXPECT_EQ(selected.m_position, 0.0) << "the first marker is selected";
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kSolid);
    EXPECT_TRUE(receiver.colours.empty()) << "a pushed colour is not echoed";
    EXPECT_TRUE(receiver.typeChanges.empty());
}

TEST_F(ColorPicker, a_circular_gradient_keeps_its_type_and_picks_edit_the_selected_marker)
{
    std::unique_ptr<CM_SingleVersionColor> colour(ThreeMarkers(CM_Color::kCircularGradient));
    ctrl->SetListener(&receiver, *colour, true);
    EXPECT_TRUE(panel->shownGradient);
    EXPECT_EQ(ctrl->GetGradient().GetColor().GetColorType(), CM_Color::kCircularGradient);

    // Selecting the middle marker shows its colour in the panel.
    const CM_Color& gradient = ctrl->GetGradient().GetColor();
    // Markers are selected by id, not by position. One step from the beginning reaches the green
    // marker at 0.5.
    auto it = gradient.Begin(ctrl->GetGradient().GetStyle());
    ++it;
    ctrl->SetSelectedMarker((*it).m_id);
    EXPECT_EQ(panel->shown.back(), CM_Rgba(0, 255, 0, 255));

    std::unique_ptr<CM_SingleVersionColor> picked(Solid(CM_Rgba(9, 9, 9, 128), "picked"));
    ctrl->OnColorChange(*picked);
    ASSERT_EQ(receiver.colours.size(), 1u);
    EXPECT_EQ(receiver.colours.back(), CM_Rgba(9, 9, 9, 128)) << "the receiver gets the solid pick";
    // Position 0.5 lies exactly on the edited marker, so the sample is the picked colour itself
    // with no blend of the red and blue neighbours.
    EXPECT_EQ(ctrl->GetGradient().GetColor().GetColor(ctrl->GetGradient().GetStyle(), 0.5),
              CM_Rgba(9, 9, 9, 128));
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kCircularGradient);
    // A pick hands over its name along with its colour, replacing "ramp".
    EXPECT_EQ(ctrl->GetColor().GetColor().m_name, UT_String("picked"));
}

TEST_F(ColorPicker, switching_the_gradient_off_makes_the_colour_solid_with_the_selected_marker_colour)
{
    std::unique_ptr<CM_SingleVersionColor> colour(ThreeMarkers(CM_Color::kLinearGradient));
    ctrl->SetListener(&receiver, *colour, true);
    const CM_Color& gradient = ctrl->GetGradient().GetColor();
    // The last marker is the blue one at 1. Choosing it shows that the solid colour comes from the
    // selection; the default first marker would give red.
    ctrl->SetSelectedMarker((*gradient.RBegin(ctrl->GetGradient().GetStyle())).m_id);
    ctrl->OnGradient(false);
    EXPECT_EQ(receiver.typeChanges, std::vector<bool>{false});
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kSolid);
    EXPECT_EQ(ctrl->GetColor().GetColor().GetColor(ctrl->GetColor().GetStyle()), CM_Rgba(0, 0, 255, 255));
    // Nothing was picked here, so the name of the pushed colour survives the switch.
    EXPECT_EQ(ctrl->GetColor().GetColor().m_name, UT_String("ramp"));
    ctrl->OnGradient(true);
    EXPECT_EQ(receiver.typeChanges, (std::vector<bool>{false, true}));
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kLinearGradient) << "the edited gradient comes back";
}

TEST_F(ColorPicker, a_receiver_without_gradients_never_hears_of_them_and_gets_a_solid_colour)
{
    std::unique_ptr<CM_SingleVersionColor> colour(ThreeMarkers(CM_Color::kLinearGradient));
    ctrl->SetListener(&receiver, *colour, false);
    EXPECT_FALSE(panel->accessory) << "no accessory view, no opacity";
    EXPECT_FALSE(panel->shownGradient);
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kSolid);
    // The panel's request is dropped because the receiver was registered with gradients off.
    ctrl->OnGradient(true);
    EXPECT_TRUE(receiver.typeChanges.empty());
    std::unique_ptr<CM_SingleVersionColor> picked(Solid(CM_Rgba(1, 2, 3, 255)));
    ctrl->OnColorChange(*picked);
    EXPECT_EQ(receiver.types, std::vector<CM_Color::enColorType>{CM_Color::kSolid});
}

TEST_F(ColorPicker, a_new_receiver_replaces_the_old_and_none_hides_the_panel)
{
    Receiver other;
    std::unique_ptr<CM_SingleVersionColor> colour(Solid(CM_Rgba(1, 1, 1, 255)));
    ctrl->SetListener(&receiver, *colour, true);
    ctrl->Show();
    // This overload passes no colour; it only changes who hears of later picks.
    ctrl->SetListener(&other, false);
    std::unique_ptr<CM_SingleVersionColor> picked(Solid(CM_Rgba(5, 5, 5, 255)));
    ctrl->OnColorChange(*picked);
    EXPECT_TRUE(receiver.colours.empty());
    EXPECT_EQ(other.colours.size(), 1u);
    ctrl->SetListener(nullptr, false);
    // Only the last call is checked, so a "hide" may be recorded before it.
    EXPECT_EQ(panel->calls.back(), "disable");
    EXPECT_FALSE(ctrl->IsShown());
    ctrl->OnColorChange(*picked);
    EXPECT_EQ(other.colours.size(), 1u) << "no receiver, nobody called";
}

TEST_F(ColorPicker, whichever_side_is_deleted_first_takes_the_other_exactly_once)
{
    ASSERT_NE(panel, nullptr);
    // Controller first: its panel must go too, and be counted once.
    CUI_ColorPickerCtrl::Destroy();
    EXPECT_EQ(maker.deleted, 1);

    CUI_ColorPickerCtrl::GetInstance();
    // Panel first: made is now the second panel, while the fixture's panel still holds the address
    // of the deleted first one. Its destructor deletes the controller, and the count rises from 1
    // to 2.
    delete maker.made;
    EXPECT_EQ(maker.deleted, 2);
    // The controller went with its panel; the next use makes a new pair.
    CUI_ColorPickerCtrl::GetInstance();
    // Making the third pair deletes nothing; the fixture's destructor removes it.
    EXPECT_EQ(maker.deleted, 2);
}

// Uses no fixture, so no maker is installed and the controller has no panel to forward to.
TEST(ColorPickerWithoutPanel, keeps_colours_and_receivers_without_a_platform_side)
{
    CUI_ColorPickerCtrl::Destroy();
    CUI_ColorPickerCtrl& ctrl = CUI_ColorPickerCtrl::GetInstance();
    EXPECT_EQ(ctrl.GetInterface(), nullptr);
    Receiver receiver;
    std::unique_ptr<CM_SingleVersionColor> colour(Solid(CM_Rgba(7, 8, 9, 255)));
    ctrl.SetListener(&receiver, *colour, false);
    ctrl.Show();
    // The shown state is kept by the controller itself, so it holds without a panel.
    EXPECT_TRUE(ctrl.IsShown());
    ctrl.OnColorChange(*colour);
    EXPECT_EQ(receiver.colours.size(), 1u);
    // Done while receiver is still alive, so the shared controller does not outlive the listener
    // it was given.
    CUI_ColorPickerCtrl::Destroy();
}

} // namespace
