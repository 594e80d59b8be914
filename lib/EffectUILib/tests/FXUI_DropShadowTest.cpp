// The drop shadow panel loaded from its form (and built without its
// projection fields), driven by keyboard, mouse and slider input over a real
// scene and undo history.

#include "FXUI_DropShadow.h"
#include "FXUI_Panel.h"
#include "FXUI_PanelFixture.h"
#include "PR_Preferences.h"
#include "UI_ColorLabel.h"
#include "UT_Coordinate.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

namespace {

// Runs the panel with its two coordinate preferences saved beforehand. They live in a singleton
// that outlasts a test, so without the restore a unit chosen here would carry over into later
// tests.
class DropShadowPanel : public FXUI_PanelFixture<FXUI_DropShadow>
{
protected:
    void SetUp() override
    {
        m_savedUnit = PR_Preferences::GetInstance().m_coordinateUnit;
        m_savedShow = PR_Preferences::GetInstance().m_showUnits;
    }
    void TearDown() override
    {
        PR_Preferences::GetInstance().m_coordinateUnit = m_savedUnit;
        PR_Preferences::GetInstance().m_showUnits = m_savedShow;
        // This override hides the base version, so it has to be called here: it detaches the panel
        // from the document, destroys the widgets and clears the global cell iterator.
        FXUI_PanelFixture<FXUI_DropShadow>::TearDown();
    }
    // Load attaches the panel to the document before SelectAt makes the shadow element current and
    // refreshes the panel from it.
    void Open()
    {
        Load("forms/FXUI_DropShadow.ui");
        m_host->show();
        SelectAt(m_scene.shadow, 0);
    }
    const FX_DropShadow& Shadow() const { return m_scene.Shadow(); }

    int m_savedUnit = 3;
    bool m_savedShow = false;
};

// Five edits make five undo steps and the reset adds one more, although it changes both axes and
// the origin. Alpha, colour and the hide flag keep their edited values.
TEST_F(DropShadowPanel, reset_restores_only_the_projection_as_one_step)
{
    Open();
    Type("_alphaLineEdit", "200");
    Find<QCheckBox>("_hideElements")->click();
    // The label's signal is emitted directly, so the test needs no colour picked by hand.
    Q_EMIT Find<UI_ColorLabel>("_colorLabel")->ColorChanged(QColor(10, 20, 30));
    Type("_xAxisXLE", "3");
    Type("_originYLE", "2");
    EXPECT_EQ(UndoCount(), 5u);
    QTest::mouseClick(Find<QPushButton>("_resetB"), Qt::LeftButton);
    EXPECT_EQ(UndoCount(), 6u);
    EXPECT_EQ(m_scene.Undo().GetUndoLabel(), FXUI_Panel::Label("IDS_FXUI_CHANGE_DROP_SHADOW"));
    EXPECT_EQ(Shadow().GetXAxis().x, 1.0);
    EXPECT_EQ(Shadow().GetXAxis().y, 0.0);
    EXPECT_EQ(Shadow().GetYAxis().x, 1.0);
    EXPECT_EQ(Shadow().GetYAxis().y, 1.0);
    EXPECT_EQ(Shadow().GetOrigin().x, 0.0);
    EXPECT_EQ(Shadow().GetOrigin().y, 0.0);
    EXPECT_EQ(static_cast<int>(255.0f * Shadow().GetAlpha()), 200);
    // Red is in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(Shadow().GetColor(), 10u | (20u << 8) | (30u << 16));
    EXPECT_TRUE(Shadow().GetHideElements());
    EXPECT_EQ(Find<QLineEdit>("_xAxisXLE")->text(), "1");

    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(Shadow().GetXAxis().x, 3.0);
    // Only a nonzero value is checked, because the typed 2 is converted from the preferred unit
    // before it is stored.
    EXPECT_NE(Shadow().GetOrigin().y, 0.0);
    EXPECT_EQ(Find<QLineEdit>("_xAxisXLE")->text(), "3");
}

TEST_F(DropShadowPanel, entries_out_of_range_are_clamped_to_the_nearer_bound)
{
    Open();
    struct Case
    {
        const char* edit;
        const char* text;
    };
    // 20000 becomes 9999, -12345 becomes -9999 and 300 becomes 255, which is an alpha of 1.0. Each
    // clamped entry still counts as an edit with its own undo step, and no message box appears.
    for (const Case& c :
         {Case{"_xAxisXLE", "20000"}, Case{"_yAxisYLE", "-12345"}, Case{"_alphaLineEdit", "300"}})
        Type(c.edit, c.text);
    EXPECT_EQ(Shadow().GetXAxis().x, 9999.0);
    EXPECT_EQ(Shadow().GetYAxis().y, -9999.0);
    EXPECT_FLOAT_EQ(Shadow().GetAlpha(), 1.0f);
    EXPECT_EQ(Find<QSlider>("_alphaSlider")->value(), 255);
    EXPECT_EQ(UndoCount(), 3u);
    EXPECT_TRUE(m_messages.boxes.empty());
}

TEST_F(DropShadowPanel, a_slider_drag_commits_once_on_release_and_the_panel_shows_the_alpha)
{
    Open();
    QSlider* slider = Find<QSlider>("_alphaSlider");
    EXPECT_EQ(slider->value(), 127);
    slider->setSliderDown(true);
    slider->setSliderPosition(90);
    slider->setSliderPosition(128);
    // While the slider is held, the effect already follows it but nothing enters the undo history.
    // The value here is exactly 0.5; the release stores 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(Shadow().GetAlpha(), 0.5f);
    EXPECT_EQ(UndoCount(), 0u);
    slider->setSliderDown(false);
    EXPECT_FLOAT_EQ(Shadow().GetAlpha(), 128.0f / 255.0f);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(Find<QLineEdit>("_alphaLineEdit")->text(), "128");
    EXPECT_EQ(slider->value(), 128);
    ASSERT_TRUE(m_scene.Undo().Undo());
    // Undo goes back to the alpha from before the drag, not to a value passed on the way.
    EXPECT_FLOAT_EQ(Shadow().GetAlpha(), 127.0f / 255.0f);
}

TEST_F(DropShadowPanel, the_origin_is_shown_in_the_preferred_unit_and_stored_in_world_units)
{
    PR_Preferences::GetInstance().m_coordinateUnit = 3;
    Open();
    Type("_originXLE", "1");
    Type("_originYLE", "2");
    UT_Coordinate field;
    // The expected world values are computed separately for each direction, since east-west and
    // north-south are different units.
    field.SetValue(1.0, UT_Coordinate::eFieldEastWest);
    EXPECT_NEAR(Shadow().GetOrigin().x, field.GetValue(UT_Coordinate::eWorld), 1e-6);
    field.SetValue(2.0, UT_Coordinate::eFieldNorthSouth);
    EXPECT_NEAR(Shadow().GetOrigin().y, field.GetValue(UT_Coordinate::eWorld), 1e-6);
    // Guards against a conversion that hands the typed number through unchanged.
    EXPECT_NE(Shadow().GetOrigin().x, 1.0);

    PR_Preferences::GetInstance().m_coordinateUnit = 2;
    // With unit 2 the edit shows the stored world value itself, to within 0.01; the refresh makes
    // the panel read the new preference.
    m_panel->Refresh();
    EXPECT_NEAR(Find<QLineEdit>("_originXLE")->text().toDouble(), Shadow().GetOrigin().x, 0.01);
}

TEST_F(DropShadowPanel, re_entering_the_shown_value_runs_no_command)
{
    Open();
    // The edit shows 1, and 1.0004 counts as that same value, so the text returns to 1 and no
    // command runs. 127 is likewise the alpha the element starts with.
    Type("_yAxisXLE", "1.0004");
    Type("_alphaLineEdit", "127");
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(Find<QLineEdit>("_yAxisXLE")->text(), "1");
}

TEST_F(DropShadowPanel, a_form_without_projection_fields_still_edits_and_resets)
{
    auto* panel = new FXUI_DropShadow(nullptr, "FXUI_DropShadow");
    // No form is loaded here, so the panel itself takes the host's place; TearDown deletes it, and
    // its child widgets go with it.
    m_host.reset(panel);
    auto* alpha = new QLineEdit(panel);
    alpha->setObjectName("_alphaLineEdit");
    (new QSlider(Qt::Horizontal, panel))->setObjectName("_alphaSlider");
    (new QCheckBox(panel))->setObjectName("_hideElements");
    (new QPushButton(panel))->setObjectName("_resetB");
    panel->FinishCreate();
    Attach(panel);
    panel->show();
    // Set directly on the effect, so it adds no undo step but gives the reset something to
    // restore. The three steps counted at the end are alpha, hide and reset.
    m_scene.Shadow().SetXAxis(GR_Vector2d(4.0, 4.0));
    SelectAt(m_scene.shadow, 0);

    Type("_alphaLineEdit", "51");
    EXPECT_FLOAT_EQ(Shadow().GetAlpha(), 51.0f / 255.0f);
    Find<QCheckBox>("_hideElements")->click();
    EXPECT_TRUE(Shadow().GetHideElements());
    QTest::mouseClick(Find<QPushButton>("_resetB"), Qt::LeftButton);
    EXPECT_EQ(Shadow().GetXAxis().x, 1.0);
    EXPECT_EQ(Shadow().GetXAxis().y, 0.0);
    EXPECT_EQ(UndoCount(), 3u);
}

} // namespace
