/*
 * Works the colour picker window as a user would and checks what reaches the receiver and the
 * gradient being edited. The fixture installs the Qt maker, creates a fresh picker controller,
 * pushes a gradient into it and then shows the window. Tests click and drag on the gradient view
 * or its accessory controls, then read the result back through the controller. A pushed colour
 * must stay silent, while a change made in the window is reported at once.
 */
#include "CUI_ColorPickerQt.h"
#include "CM_SingleVersionColor.h"
#include "CUI_ColorPanelController.h"
#include "CUI_ColorPickerCtrl.h"
#include "CUI_ColorPickerListener.h"
#include "CUI_ColorRectView.h"
#include "CUI_GradientView.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Clicks a check box or radio button on its indicator, whatever its width.
void ClickPickerIndicator(QAbstractButton* button)
{
    // Qt reacts only over the indicator and its label, so a click in the centre of a widely
    // stretched button could miss.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class Receiver : public CUI_ColorPickerListener
{
public:
    // Keeps the plain colour value, not the reference, so the record stays valid after the call.
    void OnColorPickerChange(const CM_SingleVersionColor& colour) override
    {
        colours.push_back(colour.GetColor().GetColor(colour.GetStyle()));
    }
    void OnColorTypeChange(bool gradient) override { typeChanges.push_back(gradient); }
    std::vector<CM_Rgba> colours;
    std::vector<bool> typeChanges;
};

// The colour panel window over a real Qt colour dialog, showing a linear
// gradient from red (0) to blue (1) for a receiver that takes gradients.
class ColorPanelWindow : public ::testing::Test
{
protected:
    ColorPanelWindow()
    {
        // The controller is a single shared instance. Dropping an old one first makes GetInstance
        // build a new one while this fixture's maker is installed.
        CUI_ColorPickerCtrl::Destroy();
        ctrl = &CUI_ColorPickerCtrl::GetInstance();
        ShowColour(CM_Color::kLinearGradient, true);
        ctrl->Show();
        // The cast holds because the installed maker is the one of CUI_ColorPickerQt.
        panel = static_cast<CUI_ColorPickerQt*>(ctrl->GetInterface())->GetController();
        view = panel->GetGradientView();
        // An ASSERT returns from its function and cannot be used in a constructor, so a window
        // that fails to show is only reported here.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel->GetWindow())) << "the colour panel never showed";
    }
    // Runs before the members are destroyed, so the receiver and the maker still exist while the
    // controller goes away.
    ~ColorPanelWindow() override { CUI_ColorPickerCtrl::Destroy(); }

    // Pushes red at 0, plus blue at 1 unless the type is solid. This replaces the colour being
    // edited, so tests also use it to switch type halfway.
    void ShowColour(CM_Color::enColorType type, bool allowGradient)
    {
        CM_SingleVersionColor colour(UT_String("sky"), type, CM_ColorId_t(), false);
        colour.GetColor().AddColorMarker(colour.GetStyle(), CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
        if (type != CM_Color::kSolid)
            colour.GetColor().AddColorMarker(colour.GetStyle(),
                                             CM_GradientData(1.0, CM_Rgba(0, 0, 255, 255), 0));
        ctrl->SetListener(&receiver, colour, allowGradient);
    }
    CM_SingleVersionColor& Gradient() const { return ctrl->GetGradient(); }
    std::vector<double> Positions() const
    {
        std::vector<double> positions;
        const CM_Color& value = Gradient().GetColor();
        for (auto it = value.Begin(Gradient().GetStyle()); !(it == value.End(Gradient().GetStyle())); ++it)
            positions.push_back((*it).m_position);
        return positions;
    }
    std::size_t Count() const { return Gradient().GetColor().Size(Gradient().GetStyle()); }
    // A point of the marker strip under the markers' bodies.
    QPoint OnStrip(double position) const
    {
        // Six pixels above the bottom edge is on the strip. The x position is cut to a whole
        // pixel, so a marker placed here need not sit at exactly the given position.
        return QPoint(static_cast<int>(view->getXPos(position)), view->height() - 6);
    }
    // Returns a copy; changing it does not touch the gradient.
    CM_GradientData Selected() const
    {
        CM_GradientData marker;
        ctrl->GetSelectedGradientData(marker);
        return marker;
    }
    // Searches the accessory view only, so widgets of the colour dialog itself are not found. An
    // unknown name or a wrong type gives null.
    template <class T> T* Child(const char* name) const
    {
        return panel->GetAccessoryView()->findChild<T*>(QString::fromUtf8(name));
    }

    Receiver receiver;
    CUI_ColorPickerQt::Maker maker;
    // Declared after maker because it refers to it, and initialised before the constructor body
    // asks for the controller.
    UT_Link<CUI_ColorPickerInterf::Maker>::Scope installed{&maker};
    CUI_ColorPickerCtrl* ctrl = nullptr;
    CUI_ColorPanelController* panel = nullptr;
    CUI_GradientView* view = nullptr;
};

TEST_F(ColorPanelWindow, a_pushed_colour_shows_in_the_dialog_without_reaching_the_receiver)
{
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(panel->GetWindow()->isVisible());
    // The test that types a colour needs this, since a native dialog would have no Qt line edits
    // to search.
    EXPECT_TRUE(panel->GetColorPanel()->testOption(QColorDialog::DontUseNativeDialog));
    EXPECT_EQ(panel->GetColorPanel()->currentColor(), QColor(255, 0, 0));
    EXPECT_EQ(Child<QLineEdit>("m_colorName")->text(), QStringLiteral("sky"));
    EXPECT_TRUE(Child<QCheckBox>("m_colorType")->isChecked());
    EXPECT_TRUE(receiver.colours.empty());
    ShowColour(CM_Color::kSolid, true);
    EXPECT_TRUE(receiver.colours.empty()) << "showing another colour is no change either";
}

TEST_F(ColorPanelWindow, a_colour_typed_in_the_dialog_reaches_the_receiver_and_edits_the_selected_marker)
{
    QLineEdit* html = nullptr;
    // The field is an inner widget of Qt's dialog, so it is recognised by its text, which starts
    // with '#'.
    for (QLineEdit* edit : panel->GetColorPanel()->findChildren<QLineEdit*>())
        if (edit->text().startsWith('#'))
            html = edit;
    ASSERT_NE(html, nullptr);
    html->selectAll();
    QTest::keyClicks(html, "#336699");
    ASSERT_FALSE(receiver.colours.empty());
    // Typing goes key by key and may report values on the way, so only the last one is compared.
    EXPECT_EQ(receiver.colours.back(), CM_Rgba(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(Selected().m_color, CM_Rgba(0x33, 0x66, 0x99, 255)) << "the first marker took the colour";
    EXPECT_EQ(Selected().m_position, 0.0);
}

TEST_F(ColorPanelWindow, the_accessory_view_and_opacity_show_only_for_receivers_that_take_gradients)
{
    EXPECT_TRUE(panel->GetAccessoryView()->isVisible());
    EXPECT_TRUE(panel->GetColorPanel()->testOption(QColorDialog::ShowAlphaChannel));
    // The colour is still a gradient; it is the receiver's flag alone that hides the accessory
    // view and the opacity.
    ShowColour(CM_Color::kLinearGradient, false);
    EXPECT_FALSE(panel->GetAccessoryView()->isVisible());
    EXPECT_FALSE(panel->GetColorPanel()->testOption(QColorDialog::ShowAlphaChannel));
    ctrl->SetListener(nullptr, false);
    EXPECT_FALSE(panel->GetWindow()->isVisible()) << "no receiver hides the panel";
}

TEST_F(ColorPanelWindow, the_gradient_box_tells_the_receiver_and_greys_the_editor)
{
    auto* box = Child<QCheckBox>("m_colorType");
    ClickPickerIndicator(box);
    EXPECT_EQ(receiver.typeChanges, std::vector<bool>{false});
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(panel->GetColorRectView()->isEnabled());
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kSolid);
    ClickPickerIndicator(box);
    // The record adds up over both clicks: off first, then on again.
    EXPECT_EQ(receiver.typeChanges, (std::vector<bool>{false, true}));
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(ColorPanelWindow, choosing_radial_sends_a_circular_gradient_to_the_receiver)
{
    ClickPickerIndicator(Child<QRadioButton>("m_circularGradient"));
    EXPECT_EQ(Gradient().GetColor().GetColorType(), CM_Color::kCircularGradient);
    EXPECT_EQ(ctrl->GetColorType(), CM_Color::kCircularGradient);
    EXPECT_EQ(receiver.colours.size(), 1u);
    ShowColour(CM_Color::kLinearGradient, true);
    EXPECT_TRUE(Child<QRadioButton>("m_linearGradient")->isChecked()) << "a shown gradient selects its type";
}

TEST_F(ColorPanelWindow, a_click_on_the_strip_adds_a_marker_of_the_selected_colour_until_there_are_eight)
{
    const QPoint at = OnStrip(0.5);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    ASSERT_EQ(Count(), 3u);
    // Compared with the position of the whole pixel that was clicked, since 0.5 itself may fall
    // between two pixels.
    EXPECT_DOUBLE_EQ(Selected().m_position, view->GetPercent(at.x()));
    EXPECT_EQ(Selected().m_color, CM_Rgba(255, 0, 0, 255)) << "the colour of the marker selected before";
    EXPECT_EQ(receiver.colours.size(), 1u) << "each change is live";
    // Five more clicks bring the three markers to eight. The points lie far enough apart that none
    // of them hits an existing marker, which would select it instead of adding one.
    for (double t : {0.2, 0.3, 0.4, 0.6, 0.7})
        QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(t));
    ASSERT_EQ(Count(), 8u);
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.8));
    EXPECT_EQ(Count(), 8u) << "at most eight";
    // Three pixels from the top is on the ramp, above the strip.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(at.x(), 3));
    EXPECT_EQ(Count(), 8u) << "a click on the ramp adds nothing";
}

TEST_F(ColorPanelWindow, a_click_on_overlapping_markers_selects_the_one_drawn_last)
{
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.5));
    const int first = Selected().m_id;
    // Picks the end marker, so the new marker below does not start from the first one being
    // selected.
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.0));
    // A second marker just right of the first, drawn after it.
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.5) + QPoint(8, 0));
    const int second = Selected().m_id;
    ASSERT_NE(first, second);
    // The second marker is still selected from being added. Moving the selection away first proves
    // that the next click is what selects it.
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.0));
    // Four pixels right of the first marker lies on both bodies, as the markers are eight pixels
    // apart.
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.5) + QPoint(4, 0));
    EXPECT_EQ(Selected().m_id, second);
}

TEST_F(ColorPanelWindow, dragging_past_the_ends_pins_the_marker_at_zero_and_one)
{
    QTest::mousePress(view, Qt::LeftButton, {}, OnStrip(1.0));
    QTest::mouseMove(view, QPoint(view->width() + 40, OnStrip(1.0).y()));
    // Forty pixels beyond the right edge still gives 1.0, not more.
    EXPECT_EQ(Positions(), (std::vector<double>{0.0, 1.0}));
    QTest::mouseMove(view, QPoint(-40, OnStrip(1.0).y()));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(-40, OnStrip(1.0).y()));
    // Two markers may share a position. The dragged one stays selected, and its blue colour tells
    // it from the red one.
    EXPECT_EQ(Positions(), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(Selected().m_color, CM_Rgba(0, 0, 255, 255)) << "the blue marker moved";
    EXPECT_GE(receiver.colours.size(), 2u);
}

TEST_F(ColorPanelWindow, dragging_up_takes_a_marker_out_only_from_three_and_back_down_returns_it_anew)
{
    QTest::mousePress(view, Qt::LeftButton, {}, OnStrip(1.0));
    // The pointer is now above the strip, which would take a marker out if more than two were
    // left.
    QTest::mouseMove(view, QPoint(OnStrip(1.0).x(), 3));
    EXPECT_EQ(Count(), 2u) << "two markers stay";
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(OnStrip(1.0).x(), 3));

    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.5));
    const int added = Selected().m_id;
    QTest::mousePress(view, Qt::LeftButton, {}, OnStrip(0.5));
    QTest::mouseMove(view, QPoint(OnStrip(0.5).x(), 3));
    // The marker is already gone while the button is still down; the release only settles it.
    EXPECT_EQ(Count(), 2u);
    EXPECT_TRUE(view->IsRemoving());
    EXPECT_EQ(Selected().m_color, CM_Rgba(0, 0, 255, 255)) << "the marker after it is selected";
    // Coming back to the strip inserts the marker at the pointer, not where the drag began.
    QTest::mouseMove(view, OnStrip(0.25));
    ASSERT_EQ(Count(), 3u);
    EXPECT_NE(Selected().m_id, added) << "a marker put back gets a new id";
    EXPECT_DOUBLE_EQ(Selected().m_position, view->GetPercent(OnStrip(0.25).x()));
    QTest::mouseRelease(view, Qt::LeftButton, {}, OnStrip(0.25));
    EXPECT_EQ(Count(), 3u);
}

TEST_F(ColorPanelWindow, releasing_above_the_strip_removes_the_marker_for_good)
{
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.5));
    QTest::mousePress(view, Qt::LeftButton, {}, OnStrip(0.5));
    QTest::mouseMove(view, QPoint(OnStrip(0.5).x(), 3));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(OnStrip(0.5).x(), 3));
    // The release ends the removing state, so a later move cannot bring the marker back.
    EXPECT_FALSE(view->IsRemoving());
    EXPECT_EQ(Positions(), (std::vector<double>{0.0, 1.0}));
}

TEST_F(ColorPanelWindow, for_a_solid_colour_the_editor_is_greyed_without_markers_and_ignores_the_mouse)
{
    ShowColour(CM_Color::kSolid, true);
    EXPECT_FALSE(view->isEnabled());
    QTest::mouseClick(view, Qt::LeftButton, {}, OnStrip(0.5));
    // One marker was pushed for the solid colour, yet the edited gradient holds two. The click
    // must not add a third.
    EXPECT_EQ(Count(), 2u);
    const QImage image = view->grab().toImage();
    // Looks where the body of the marker at 0 would be painted red.
    const QColor marker = image.pixelColor(OnStrip(0.0).x(), view->GetMarkerRect().top() + 10);
    EXPECT_NE(marker, QColor(255, 0, 0)) << "no marker is drawn";
    const QColor ramp = image.pixelColor(view->width() / 2, 5);
    // Grey has equal channels, while a ramp in the colour itself would have red 255 and blue 0.
    EXPECT_EQ(ramp.red(), ramp.blue()) << "a grey ramp, not the red-to-red gradient";
}

} // namespace
