/*
 * Writes one value or one point of a placed element and returns a command holding what was there
 * before. The kind steers everything: ElementLabelId gives its label and also decides if it is
 * accepted, Snapshot reads the part that the kind covers, and Apply writes that same part.
 * Snapshot must run before Apply, and the two switches have to stay in step, or a reverse would
 * put back default values.
 */
#include "DC_UpdateElementCommand.h"

#include "DC_SceneCommandTarget.h"

#include <cmath>

namespace {

// A scale counts as flipped only below 0, so a flip survives proportional
// scaling.
double WithSignOf(double magnitude, double scale)
{
    // Zero counts as not flipped: a magnitude of 2 becomes -2 for a scale of -0.5, and stays 2 for
    // a scale of 0. The sign of the magnitude itself is dropped.
    return scale < 0.0 ? -std::fabs(magnitude) : std::fabs(magnitude);
}

// A kind missing here is refused by Execute, so a new kind needs a label as well as its cases in
// Snapshot and Apply.
const char* ElementLabelId(DC_UpdateElementCommand::enElementDataType kind)
{
    using C = DC_UpdateElementCommand;
    switch (kind) {
    case C::eElementOffset:
        return "IDS_SC_MOVE_DRAWING";
    case C::eElementRotation:
        return "IDS_SC_ROTATE_DRAWING";
    case C::eElementRotationPivotNS:
    case C::eElementRotationPivotEW:
    case C::eElementRotationPivot:
        return "IDS_SC_MOVE_ROTATION_PIVOT";
    case C::eElementScalingPivotNS:
    case C::eElementScalingPivotEW:
    case C::eElementScalingPivot:
        return "IDS_SC_MOVE_SCALING_PIVOT";
    case C::eElementPegGhost:
        return "IDS_SC_MOVE_PEG_GHOST";
    case C::eElementFlipVertical:
        return "IDS_SC_FLIP_VERTICAL";
    case C::eElementFlipHorizontal:
        return "IDS_SC_FLIP_HORIZONTAL";
    case C::eElementScaleNS:
    case C::eElementScaleEW:
        return "IDS_SC_SCALE_DRAWING";
    case C::eElementType:
        return "IDS_SC_CHANGE_ELEMENT_TYPE";
    case C::eElementKeepProportions:
        return "IDS_SC_KEEP_PROPORTIONS";
    case C::eElementSkew:
        return "IDS_SC_SHEAR_PEG";
    default:
        // Label turns this null into an empty string.
        return nullptr;
    }
}

void SetPoint(C3DPoint& p, double x, double y, double z)
{
    // The point takes floats, so the record's doubles are narrowed here.
    p.SetPoint(float(x), float(y), float(z));
}

} // namespace

DC_UpdateElementCommand::DC_UpdateElementCommand(CAnimationSetObj* project, DopeSheetLevelId element,
                                                 enElementDataType kind, const stElementData_t& data,
                                                 const AS_DopeSheetId& scene)
    : DC_UpdateElementCommand(project, element, kind, data, GUT_CommandContext(scene))
{
}

DC_UpdateElementCommand::DC_UpdateElementCommand(CAnimationSetObj* project, DopeSheetLevelId element,
                                                 enElementDataType kind, const stElementData_t& data,
                                                 const GUT_CommandContext& context)
    : m_kind(kind), m_data(data), m_element(element), m_project(project), m_context(context)
{
}

UT_String DC_UpdateElementCommand::GetLabel() const
{
    return DC_SceneCommandTarget::Label(ElementLabelId(m_kind));
}

UT_Command* DC_UpdateElementCommand::Execute()
{
    AS_BaseLevelElement* element = DC_SceneCommandTarget::FindElement(m_project, m_element);
    if (!element || !ElementLabelId(m_kind))
        return nullptr;
    // Only the three element types are drawn.
    if (m_kind == eElementType && (m_data.elementType < AS_BaseLevelElement::kNormal ||
                                   m_data.elementType > AS_BaseLevelElement::kBackground))
        return nullptr;
    // Reads the element before Apply changes it. The reverse has the same kind, so running it
    // yields a command that makes this change again.
    auto* reverse = new DC_UpdateElementCommand(m_project, m_element, m_kind, Snapshot(*element), m_context);
    Apply(*element);
    DC_SceneCommandTarget::Announce(m_project, element, AS_DopeSheetUpdateData::eElementPlacementChanged);
    return reverse;
}

DC_UpdateElementCommand::stElementData_t
DC_UpdateElementCommand::Snapshot(const AS_BaseLevelElement& element) const
{
    // Only the fields this kind uses are filled; the rest stay at their defaults.
    stElementData_t r;
    auto point = [&r](const C3DPoint& p) {
        r.point.x = p.GetX();
        r.point.y = p.GetY();
        r.point.z = p.GetZ();
    };
    switch (m_kind) {
    case eElementOffset:
        r.point.x = element.GetOffsetEW();
        r.point.y = element.GetOffsetNS();
        r.point.z = element.GetOffsetFB();
        break;
    case eElementRotation:
        r.value = element.GetPegStaticRotation();
        break;
    case eElementRotationPivotNS:
        r.value = element.GetRotationPivot().GetY();
        break;
    case eElementRotationPivotEW:
        r.value = element.GetRotationPivot().GetX();
        break;
    case eElementRotationPivot:
        point(element.GetRotationPivot());
        break;
    case eElementScalingPivotNS:
        r.value = element.GetScalePivot().GetY();
        break;
    case eElementScalingPivotEW:
        r.value = element.GetScalePivot().GetX();
        break;
    case eElementScalingPivot:
        point(element.GetScalePivot());
        break;
    case eElementPegGhost:
        point(element.GetThirdPoint());
        break;
    case eElementFlipVertical:
    case eElementFlipHorizontal:
        // A flip reverses itself.
        break;
    case eElementScaleNS:
        // One axis is enough here: with proportional scaling on, Apply derives the other axis from
        // it.
        r.value = element.GetPegStaticScaleNS();
        break;
    case eElementScaleEW:
        r.value = element.GetPegStaticScaleEW();
        break;
    case eElementType:
        r.elementType = element.GetElementType();
        break;
    case eElementKeepProportions:
        r.flag = element.GetProportionalScaling();
        // With the flag on, Apply takes the east-west size from the north-south scale and doesn't
        // read this value, so 1.0 is only a filler.
        r.value = r.flag ? 1.0 : element.GetPegStaticScaleEW();
        break;
    case eElementSkew:
        r.value = element.GetPegStaticSkewing();
        break;
    }
    return r;
}

void DC_UpdateElementCommand::Apply(AS_BaseLevelElement& element) const
{
    const double v = m_data.value;
    // Local copies of the points: the NS and EW kinds change one coordinate and write the point
    // back with the other two as they were.
    C3DPoint rotationPivot = element.GetRotationPivot();
    C3DPoint scalePivot = element.GetScalePivot();
    C3DPoint ghost = element.GetThirdPoint();
    switch (m_kind) {
    case eElementOffset:
        element.SetElementOffsetEW(m_data.point.x);
        element.SetElementOffsetNS(m_data.point.y);
        element.SetElementOffsetFB(m_data.point.z);
        break;
    case eElementRotation:
        element.SetElementRotationAngle(v);
        break;
    case eElementRotationPivotNS:
        rotationPivot.SetY(float(v));
        element.SetRotationPivot(rotationPivot);
        break;
    case eElementRotationPivotEW:
        rotationPivot.SetX(float(v));
        element.SetRotationPivot(rotationPivot);
        break;
    case eElementRotationPivot:
        SetPoint(rotationPivot, m_data.point.x, m_data.point.y, m_data.point.z);
        element.SetRotationPivot(rotationPivot);
        break;
    case eElementScalingPivotNS:
        scalePivot.SetY(float(v));
        element.SetScalePivot(scalePivot);
        break;
    case eElementScalingPivotEW:
        scalePivot.SetX(float(v));
        element.SetScalePivot(scalePivot);
        break;
    case eElementScalingPivot:
        SetPoint(scalePivot, m_data.point.x, m_data.point.y, m_data.point.z);
        element.SetScalePivot(scalePivot);
        break;
    case eElementPegGhost:
        SetPoint(ghost, m_data.point.x, m_data.point.y, m_data.point.z);
        element.SetThirdPoint(ghost);
        break;
    case eElementFlipVertical:
        // Only the sign of one axis changes, even with proportional scaling on: 1.5 becomes -1.5,
        // and a second flip gives 1.5 again.
        element.SetElementScaleNS(-element.GetPegStaticScaleNS());
        break;
    case eElementFlipHorizontal:
        element.SetElementScaleEW(-element.GetPegStaticScaleEW());
        break;
    case eElementScaleNS:
        // With v at 2 and an east-west scale of -0.5, east-west becomes -2 and north-south 2, so
        // the mirrored axis stays mirrored. A negative v changes the sign of the edited axis only.
        if (element.GetProportionalScaling())
            element.SetElementScaleEW(WithSignOf(v, element.GetPegStaticScaleEW()));
        element.SetElementScaleNS(v);
        break;
    case eElementScaleEW:
        // The same rule with the axes exchanged; the edited axis takes v as it is, sign included.
        if (element.GetProportionalScaling())
            element.SetElementScaleNS(WithSignOf(v, element.GetPegStaticScaleNS()));
        element.SetElementScaleEW(v);
        break;
    case eElementType:
        // Execute has already refused numbers outside kNormal to kBackground, which this cast
        // relies on.
        element.SetElementType(AS_BaseLevelElement::enElementType_t(m_data.elementType));
        break;
    case eElementKeepProportions:
        element.SetElementProportionalScaling(m_data.flag);
        // With north-south 2 and east-west -3, switching on gives east-west -2; the reverse
        // carries the flag off and -3, and brings back -3. The sign is taken from the current
        // east-west scale in both directions.
        element.SetElementScaleEW(
            WithSignOf(m_data.flag ? element.GetPegStaticScaleNS() : v, element.GetPegStaticScaleEW()));
        break;
    case eElementSkew:
        element.SetElementSkewAngle(v);
        break;
    }
}
