// The element panel loaded from its form over the test scene's vector
// element: what it shows, each field as one element command in world units
// and degrees, scales held to their range and away from zero, proportional
// scaling and the element type, and the tolerance taken in the shown unit.

#include "CElementTabDlg.h"
#include "DC_SceneCommandTarget.h"
#include "SUI_PanelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// Each test puts an edit in through a named widget, then reads the result from the live element,
// the undo stack and the refreshed text. The fixture selects the element in the global cell
// iterator before it refreshes, because the panel takes its level from there. Undo is called on
// the scene and not on the panel, so a field that shows the old value again proves that the panel
// follows changes made elsewhere.
class ElementPanel : public SUI_PanelFixture<CElementTabDlg>
{
protected:
    void SetUp() override
    {
        SUI_PanelFixture::SetUp();
        // A start other than zero catches a label that ignores where the element begins.
        Element().SetStartFrame(4);
        Load("forms/ElementTabDlgForm.ui");
        AS_GlobalCellIteratorObservable.SetSelection(static_cast<AS_DopeSheetLevelObj*>(m_scene.element));
        m_panel->Refresh();
    }
    AS_VectorGraphicLevelObj& Element() const { return *m_scene.element; }
    QString Label(const char* name) const { return Find<QLabel>(name)->text(); }
};

TEST_F(ElementPanel, shows_the_element_its_first_frame_from_one_and_its_values)
{
    EXPECT_EQ(Label("elementName"), Element().GetDecoratedLevelName().ToQString());
    EXPECT_EQ(Label("elementStartFrame"), QString::number(Element().FirstFrame() + 1));
    EXPECT_EQ(Label("elementDuration"), QString::number(Element().Range()));
    EXPECT_EQ(Find<QComboBox>("elementType")->count(), 3);
    EXPECT_EQ(Text("scaleNS"), "1");
    EXPECT_EQ(UndoCount(), 0u) << "a refresh issues no command";
}

TEST_F(ElementPanel, each_field_commits_one_element_command_under_its_label)
{
    struct Case
    {
        const char* field;
        const char* typed;
        // A plain function pointer, to which the lambdas without captures convert. It lets one
        // loop read offsets, scales and pivot coordinates alike.
        double (*read)(const AS_BaseLevelElement&);
        double expected;
        const char* label;
    };
    // The rows run in order on one element, and each must change what the rows before it left, or
    // no step would be made. A north-south scale of 12000 is held to 9999, then 0 becomes 0.001;
    // an east-west scale of -0.0001 becomes -0.001 and so keeps its sign.
    const Case cases[] = {
        {"rotation", "30", [](const AS_BaseLevelElement& e) { return e.GetPegStaticRotation(); }, 30.0,
         "IDS_SC_ROTATE_DRAWING"},
        {"skew", "-15", [](const AS_BaseLevelElement& e) { return e.GetPegStaticSkewing(); }, -15.0,
         "IDS_SC_SHEAR_PEG"},
        {"offsetEW", "12", [](const AS_BaseLevelElement& e) { return e.GetOffsetEW(); }, 12.0,
         "IDS_SC_MOVE_DRAWING"},
        {"offsetNS", "-7", [](const AS_BaseLevelElement& e) { return e.GetOffsetNS(); }, -7.0,
         "IDS_SC_MOVE_DRAWING"},
        {"offsetFB", "3", [](const AS_BaseLevelElement& e) { return e.GetOffsetFB(); }, 3.0,
         "IDS_SC_MOVE_DRAWING"},
        {"rotPivotEW", "4", [](const AS_BaseLevelElement& e) { return double(e.GetRotationPivot().GetX()); },
         4.0, "IDS_SC_MOVE_ROTATION_PIVOT"},
        {"scalePivotNS", "5", [](const AS_BaseLevelElement& e) { return double(e.GetScalePivot().GetY()); },
         5.0, "IDS_SC_MOVE_SCALING_PIVOT"},
        {"scaleNS", "12000", [](const AS_BaseLevelElement& e) { return e.GetPegStaticScaleNS(); }, 9999.0,
         "IDS_SC_SCALE_DRAWING"},
        {"scaleNS", "0", [](const AS_BaseLevelElement& e) { return e.GetPegStaticScaleNS(); }, 0.001,
         "IDS_SC_SCALE_DRAWING"},
        {"scaleEW", "-0.0001", [](const AS_BaseLevelElement& e) { return e.GetPegStaticScaleEW(); }, -0.001,
         "IDS_SC_SCALE_DRAWING"},
    };
    for (const Case& c : cases) {
        // Taken afresh for each row, so a row that makes too many or too few steps does not upset
        // the rows after it.
        const std::size_t before = UndoCount();
        Type(c.field, QString::fromLatin1(c.typed));
        EXPECT_NEAR(c.read(Element()), c.expected, 1e-6) << c.field << " " << c.typed;
        EXPECT_EQ(UndoCount(), before + 1) << c.field;
        EXPECT_EQ(UndoLabel(), DC_SceneCommandTarget::Label(c.label)) << c.field;
        // Leaving the field afterwards finds nothing changed.
        LeaveField(c.field);
        EXPECT_EQ(UndoCount(), before + 1) << c.field;
    }
    EXPECT_EQ(Element().GetOffsetNS(), -7.0) << "an east-west entry keeps the other offsets";
    // Undoing puts the offset back and the panel shows it.
    Type("offsetEW", "20");
    // Only the 20 is undone, which brings back the 12 from the loop's offset row and not the
    // offset the test began with.
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(Element().GetOffsetEW(), 12.0);
    EXPECT_EQ(Text("offsetEW"), "12");
}

TEST_F(ElementPanel, the_tolerance_is_taken_in_the_unit_the_field_shows)
{
    // In fields, 0.0005 of a field is far more than a thousandth of a world unit.
    PR_Preferences::GetInstance().m_coordinateUnit = 3;
    m_panel->Refresh();
    Type("offsetEW", "0.0005");
    EXPECT_EQ(UndoCount(), 0u) << "below a thousandth of a field";
    Type("offsetEW", "0.5");
    EXPECT_EQ(UndoCount(), 1u);
    // Half a field is more than 1 world unit, so a field is more than 2, and the refused 0.0005 of
    // a field was more than 0.001 world units. A comparison in world units would have committed
    // it.
    EXPECT_GT(Element().GetOffsetEW(), 1.0) << "half a field in world units";
}

TEST_F(ElementPanel, proportional_scaling_disables_the_east_west_scale_as_one_step)
{
    auto* propScale = Find<QCheckBox>("propScale");
    // A check box reacts only on its indicator and label, which may not fill the widget. The click
    // therefore lands near the left edge at half height and not at the default centre.
    QTest::mouseClick(propScale, Qt::LeftButton, Qt::NoModifier, QPoint(5, propScale->height() / 2));
    EXPECT_TRUE(Element().GetProportionalScaling());
    EXPECT_FALSE(Find<QLineEdit>("scaleEW")->isEnabled());
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(UndoLabel(), DC_SceneCommandTarget::Label("IDS_SC_KEEP_PROPORTIONS"));
    m_panel->Refresh();
    EXPECT_FALSE(Find<QLineEdit>("scaleEW")->isEnabled()) << "kept after a refresh";

    // The signal is emitted directly to stand for a user's choice, since setCurrentIndex does not
    // emit activated. Index 2 is the last of the three types.
    Find<QComboBox>("elementType")->activated(2);
    EXPECT_EQ(Element().GetElementType(), AS_BaseLevelElement::kBackground);
    EXPECT_EQ(UndoLabel(), DC_SceneCommandTarget::Label("IDS_SC_CHANGE_ELEMENT_TYPE"));
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(Element().GetElementType(), AS_BaseLevelElement::kNormal);
}

} // namespace
