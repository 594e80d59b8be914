// The element commands: every kind and its reverse on a placed element,
// scales that keep flips through proportional scaling, and pivots in
// single precision.

#include "DC_TestScene.h"
#include "DC_UpdateElementCommand.h"
#include "DC_UpdateElementProportionalScaling.h"
#include "UT_LoadString.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using ElementCmd = DC_UpdateElementCommand;
using ElementData = DC_UpdateElementCommand::stElementData_t;
using Notif = AS_DopeSheetUpdateData;

// One row of the table behind the parameterised test: the command to build, the value expected
// right after it runs, and the string id of its label. The undo side needs no entry, because the
// test compares whole snapshots for that.
struct DC_ElementCase
{
    const char* name;
    ElementCmd::enElementDataType kind;
    ElementData data;
    std::function<void(AS_BaseLevelElement&)> check;
    const char* label;
};

// GoogleTest finds this through the namespace of the argument, so it has to stay beside
// DC_ElementCase and outside the unnamed namespace below. Failures then show the row's name and
// not the bytes of its std::function.
void PrintTo(const DC_ElementCase& c, std::ostream* os)
{
    *os << c.name;
}

namespace {

// Values copied out of an element, so a snapshot taken before a command is untouched by what the
// command does. The undo checks cannot notice a change in a property that is missing here, so a
// new element property needs a field here and an entry in ElementStateOf.
struct ElementState
{
    double offsetEW, offsetNS, offsetFB, rotation, skew, scaleEW, scaleNS;
    float rx, ry, rz, sx, sy, sz, gx, gy, gz;
    int type;
    bool proportional;
    // Compares floating-point fields with no tolerance: an undo that recomputes a scale and lands
    // one bit away fails.
    bool operator==(const ElementState&) const = default;
};

ElementState ElementStateOf(const AS_BaseLevelElement& e)
{
    const C3DPoint& r = e.GetRotationPivot();
    const C3DPoint& s = e.GetScalePivot();
    const C3DPoint& g = e.GetThirdPoint();
    // Filled by position, so the order must follow the declaration of ElementState. Two swapped
    // getters of the same type would still compile.
    return {e.GetOffsetEW(),
            e.GetOffsetNS(),
            e.GetOffsetFB(),
            e.GetPegStaticRotation(),
            e.GetPegStaticSkewing(),
            e.GetPegStaticScaleEW(),
            e.GetPegStaticScaleNS(),
            r.GetX(),
            r.GetY(),
            r.GetZ(),
            s.GetX(),
            s.GetY(),
            s.GetZ(),
            g.GetX(),
            g.GetY(),
            g.GetZ(),
            int(e.GetElementType()),
            e.GetProportionalScaling()};
}

ElementData Value(double v)
{
    ElementData d;
    d.value = v;
    return d;
}

ElementData Point(double x, double y, double z)
{
    ElementData d;
    d.point = {x, y, z};
    return d;
}

ElementData TypeData()
{
    ElementData d;
    d.elementType = AS_BaseLevelElement::kForeground;
    return d;
}

ElementData ProportionsOn()
{
    ElementData d;
    d.flag = true;
    return d;
}

// Expected values follow from the scales the fixture sets, EW -1.5 and NS 3.0: a vertical flip
// turns NS into -3.0 and a horizontal one turns EW into 1.5. Flips pass a default ElementData, as
// they need no value. Each name becomes part of a test name, so it must be unique and use only
// letters, digits and underscores.
const DC_ElementCase kElementCases[] = {
    {"offsets", ElementCmd::eElementOffset, Point(1, 2, 3),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetOffsetFB(), 3.0); }, "IDS_SC_MOVE_DRAWING"},
    {"rotation", ElementCmd::eElementRotation, Value(30),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetPegStaticRotation(), 30.0); }, "IDS_SC_ROTATE_DRAWING"},
    {"rotation_pivot_north_south", ElementCmd::eElementRotationPivotNS, Value(4),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetRotationPivot().GetY(), 4.f); },
     "IDS_SC_MOVE_ROTATION_PIVOT"},
    {"rotation_pivot_east_west", ElementCmd::eElementRotationPivotEW, Value(5),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetRotationPivot().GetX(), 5.f); },
     "IDS_SC_MOVE_ROTATION_PIVOT"},
    {"rotation_pivot", ElementCmd::eElementRotationPivot, Point(1, 2, 3),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetRotationPivot().GetZ(), 3.f); },
     "IDS_SC_MOVE_ROTATION_PIVOT"},
    {"scaling_pivot_north_south", ElementCmd::eElementScalingPivotNS, Value(6),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetScalePivot().GetY(), 6.f); }, "IDS_SC_MOVE_SCALING_PIVOT"},
    {"scaling_pivot_east_west", ElementCmd::eElementScalingPivotEW, Value(7),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetScalePivot().GetX(), 7.f); }, "IDS_SC_MOVE_SCALING_PIVOT"},
    {"scaling_pivot", ElementCmd::eElementScalingPivot, Point(4, 5, 6),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetScalePivot().GetZ(), 6.f); }, "IDS_SC_MOVE_SCALING_PIVOT"},
    {"peg_ghost", ElementCmd::eElementPegGhost, Point(7, 8, 9),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetThirdPoint().GetY(), 8.f); }, "IDS_SC_MOVE_PEG_GHOST"},
    {"flip_vertical", ElementCmd::eElementFlipVertical, ElementData(),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetPegStaticScaleNS(), -3.0); }, "IDS_SC_FLIP_VERTICAL"},
    {"flip_horizontal", ElementCmd::eElementFlipHorizontal, ElementData(),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetPegStaticScaleEW(), 1.5); }, "IDS_SC_FLIP_HORIZONTAL"},
    {"scale_north_south", ElementCmd::eElementScaleNS, Value(2),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetPegStaticScaleNS(), 2.0); }, "IDS_SC_SCALE_DRAWING"},
    {"scale_east_west", ElementCmd::eElementScaleEW, Value(0.5),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetPegStaticScaleEW(), 0.5); }, "IDS_SC_SCALE_DRAWING"},
    {"element_type", ElementCmd::eElementType, TypeData(),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetElementType(), AS_BaseLevelElement::kForeground); },
     "IDS_SC_CHANGE_ELEMENT_TYPE"},
    {"keep_proportions", ElementCmd::eElementKeepProportions, ProportionsOn(),
     [](AS_BaseLevelElement& e) {
         EXPECT_TRUE(e.GetProportionalScaling());
         // EW takes its size from NS and keeps its own sign: -1.5 beside 3.0 becomes -3.0.
         EXPECT_EQ(e.GetPegStaticScaleEW(), -3.0);
     },
     "IDS_SC_KEEP_PROPORTIONS"},
    {"skew", ElementCmd::eElementSkew, Value(15),
     [](AS_BaseLevelElement& e) { EXPECT_EQ(e.GetPegStaticSkewing(), 15.0); }, "IDS_SC_SHEAR_PEG"},
};

} // namespace

class DC_ElementKinds : public ::testing::TestWithParam<DC_ElementCase>
{
protected:
    DC_ElementKinds()
    {
        // Different sizes with opposite signs make a mixed-up axis or a lost flip visible. The
        // pivot values 0.5 and 0.25 are exact in a float, and being non-zero they show whether a
        // one-axis pivot command undoes to the old value and not to zero.
        AS_BaseLevelElement& e = *m_scene.element;
        e.SetElementScaleEW(-1.5);
        e.SetElementScaleNS(3.0);
        e.SetRotationPivot(C3DPoint(0.5f, 0.25f, 0.f));
    }

    DC_TestScene m_scene;
};

TEST_P(DC_ElementKinds, execute_then_undo_gives_the_element_back)
{
    const DC_ElementCase& c = GetParam();
    AS_BaseLevelElement& element = *m_scene.element;
    ElementCmd command(&m_scene.project, element.GetLevelId(), c.kind, c.data, m_scene.SceneId());
    EXPECT_EQ(command.GetLabel(), UT_LoadString(UT_String(c.label), "SceneCmd_Strings"));
    DC_ExpectExactUndo(
        m_scene, command, command.GetLabel(), [&] { return ElementStateOf(element); },
        [&] { c.check(element); }, Notif::eElementPlacementChanged, &element);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DC_ElementKinds, ::testing::ValuesIn(kElementCases),
                         [](const ::testing::TestParamInfo<DC_ElementCase>& info) {
                             return std::string(info.param.name);
                         });

class DC_ElementCommand : public ::testing::Test
{
protected:
    AS_BaseLevelElement& Element() { return *m_scene.element; }
    // A level left at its default means the fixture's element, so a default-built id has to equal
    // kNoLevelId. The result is the reverse command; a caller that drops it destroys the reverse
    // while the change itself stays.
    std::unique_ptr<UT_Command> Run(ElementCmd::enElementDataType kind, const ElementData& data,
                                    DopeSheetLevelId level = DopeSheetLevelId())
    {
        return m_scene.Run<ElementCmd>(level == kNoLevelId ? Element().GetLevelId() : level, kind, data);
    }

    DC_TestScene m_scene;
};

// Shows that the reverse flips what it finds and does not write back a stored number. NS goes 2.0,
// -2.0, 2.0, and the first command's reverse then gives -2.0; a stored value would have given 2.0.
TEST_F(DC_ElementCommand, a_flip_twice_is_no_change_and_its_undo_is_a_flip)
{
    Element().SetElementScaleNS(2.0);
    std::unique_ptr<UT_Command> undo = Run(ElementCmd::eElementFlipVertical, ElementData());
    EXPECT_EQ(Element().GetPegStaticScaleNS(), -2.0);
    Run(ElementCmd::eElementFlipVertical, ElementData());
    EXPECT_EQ(Element().GetPegStaticScaleNS(), 2.0);
    std::unique_ptr<UT_Command>(undo->Execute());
    EXPECT_EQ(Element().GetPegStaticScaleNS(), -2.0);
}

// With proportional scaling on, the size given to one axis is copied to the other, whose own sign
// survives. For EW -0.5 and a new NS of 3.0, EW becomes -3.0; for EW 0.5 and a new NS of -2.0, EW
// becomes 2.0.
TEST_F(DC_ElementCommand, proportional_scales_keep_the_flip_of_the_other_axis)
{
    struct Case
    {
        double ew, value, ns, ewAfter;
    };
    for (const Case& c :
         {Case{0.5, -2.0, -2.0, 2.0}, Case{-0.5, -2.0, -2.0, -2.0}, Case{-0.5, 3.0, 3.0, -3.0}}) {
        Element().SetElementProportionalScaling(true);
        Element().SetElementScaleEW(c.ew);
        Run(ElementCmd::eElementScaleNS, Value(c.value));
        EXPECT_EQ(Element().GetPegStaticScaleNS(), c.ns) << c.ew << " " << c.value;
        EXPECT_EQ(Element().GetPegStaticScaleEW(), c.ewAfter) << c.ew << " " << c.value;
    }
    // The same rule in the other direction: NS at -1.0 takes the size 4.0 from EW and stays
    // negative, although the value passed is positive.
    Element().SetElementScaleNS(-1.0);
    Run(ElementCmd::eElementScaleEW, Value(4.0));
    EXPECT_EQ(Element().GetPegStaticScaleNS(), -4.0);
}

// Turning proportions on overwrites EW, and -1.5 cannot be worked out again from -3.0 and 3.0, so
// the reverse has to carry the old scale along with the flag.
TEST_F(DC_ElementCommand, keeping_proportions_then_undoing_gives_back_the_flipped_scale)
{
    Element().SetElementScaleEW(-1.5);
    Element().SetElementScaleNS(3.0);
    std::unique_ptr<UT_Command> undo = Run(ElementCmd::eElementKeepProportions, ProportionsOn());
    EXPECT_EQ(Element().GetPegStaticScaleEW(), -3.0);
    std::unique_ptr<UT_Command>(undo->Execute());
    EXPECT_FALSE(Element().GetProportionalScaling());
    EXPECT_EQ(Element().GetPegStaticScaleEW(), -1.5);
}

TEST_F(DC_ElementCommand, pivots_are_kept_in_single_precision)
{
    Run(ElementCmd::eElementScalingPivotEW, Value(0.1));
    EXPECT_EQ(Element().GetScalePivot().GetX(), 0.1f);
    // The float nearest to 0.1 is about 0.1000000015, so widening it to double cannot give 0.1
    // back.
    EXPECT_NE(double(Element().GetScalePivot().GetX()), 0.1);
}

TEST_F(DC_ElementCommand, both_scales_at_once_and_back)
{
    Element().SetElementScaleEW(1.0);
    Element().SetElementScaleNS(1.0);
    // This command gives each axis its own value, so 2.0 and -3.0 stay unequal in size in spite of
    // the class name.
    DC_UpdateElementProportionalScaling command(&m_scene.project, Element().GetLevelId(), 2.0, -3.0,
                                                m_scene.SceneId());
    EXPECT_EQ(command.GetLabel(), UT_LoadString(UT_String("IDS_SC_SCALE_DRAWING"), "SceneCmd_Strings"));
    ASSERT_TRUE(m_scene.Undo().ExecuteCommand(&command, command.GetLabel()));
    EXPECT_EQ(Element().GetPegStaticScaleEW(), 2.0);
    EXPECT_EQ(Element().GetPegStaticScaleNS(), -3.0);
    ASSERT_EQ(m_scene.hub.records.size(), 1u);
    // Announced as eCameraChanged, unlike the kinds in kElementCases, which announce
    // eElementPlacementChanged.
    EXPECT_EQ(m_scene.hub.records[0].kind, Notif::eCameraChanged);
    ASSERT_TRUE(m_scene.Undo().Undo());
    EXPECT_EQ(Element().GetPegStaticScaleEW(), 1.0);
    EXPECT_EQ(Element().GetPegStaticScaleNS(), 1.0);

    DC_UpdateElementProportionalScaling onPeg(&m_scene.project, m_scene.peg->GetLevelId(), 2.0, 2.0,
                                              m_scene.SceneId());
    EXPECT_EQ(onPeg.Execute(), nullptr);
}

TEST_F(DC_ElementCommand, pegs_other_kinds_unknown_types_and_gone_elements_change_nothing)
{
    const ElementState before = ElementStateOf(Element());
    for (const int kind : {4, 8, 17, 19, -1})
        EXPECT_EQ(Run(ElementCmd::enElementDataType(kind), Value(1.0)), nullptr) << kind;
    ElementData type;
    type.elementType = 7;
    EXPECT_EQ(Run(ElementCmd::eElementType, type), nullptr);
    // Both ids belong to levels in the scene, so it is the type of the level that is refused here,
    // not a missing id.
    EXPECT_EQ(Run(ElementCmd::eElementRotation, Value(1.0), m_scene.peg->GetLevelId()), nullptr);
    EXPECT_EQ(Run(ElementCmd::eElementRotation, Value(1.0), m_scene.camera->GetLevelId()), nullptr);
    EXPECT_EQ(ElementStateOf(Element()), before);
    EXPECT_TRUE(m_scene.hub.records.empty());

    // This command does succeed; only its undo comes too late. The helper takes the id by value,
    // before it deletes the element.
    ElementCmd command(&m_scene.project, Element().GetLevelId(), ElementCmd::eElementRotation, Value(5.0),
                       m_scene.SceneId());
    DC_ExpectUndoAfterRemovalDoesNothing(m_scene, command, command.GetLabel(), Element().GetLevelId());
}
