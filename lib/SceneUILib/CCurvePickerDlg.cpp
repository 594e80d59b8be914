/*
 * Two combo boxes that translate between item positions and enum values. Each keeps a vector
 * parallel to its items, so an item must be added through addComboItem, and the items and the
 * vector must be cleared together. The Enable methods rebuild the list for the current level, and
 * the Select methods search the vector for the position to show. The picker listens to activated,
 * which Qt raises for a user's choice only, so rebuilding and selecting from code emit no
 * CurveSelected.
 */
#include "CCurvePickerDlg.h"

#include "SUI_Strings.h"

CCurvePickerDlg::CCurvePickerDlg(QWidget* parent, char const* name) : QComboBox(parent)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    setSizeAdjustPolicy(QComboBox::SizeAdjustPolicy(0));
    connect(this, &QComboBox::activated, this, &CCurvePickerDlg::OnComboChanged);
}

void CCurvePickerDlg::addComboItem(char const* id, enSPFunctionType kind)
{
    addItem(SUI_String(id));
    m_kinds.push_back(kind);
}

enSPFunctionType CCurvePickerDlg::GetCurve(int index) const
{
    // A combo box without a current item reports -1; that and a position past the end both give
    // SP_NO_FUNCTION.
    return index >= 0 && std::size_t(index) < m_kinds.size() ? m_kinds[std::size_t(index)] : SP_NO_FUNCTION;
}

void CCurvePickerDlg::EnableCurvePicker(bool enabled, enCurveSet set, bool proportionalScaling)
{
    clear();
    m_kinds.clear();
    enSPFunctionType selection = SP_NO_FUNCTION;
    switch (set) {
    case kCamera:
        addComboItem("IDS_SUI_FOV", SP_FIELD_OF_VIEW);
        selection = SP_FIELD_OF_VIEW;
        break;
    case kPeg:
    case kDrawingElement:
        addComboItem("IDS_SUI_MOTION_PATH", SP_MOTION_PATH);
        // Pegs and drawing elements share this list, but only a peg gets a pivot path. Without
        // proportional scaling a peg has seven items and a drawing element six.
        if (set == kPeg)
            addComboItem("IDS_SUI_PIVOT_PATH", SP_PIVOT_PATH);
        addComboItem("IDS_SUI_VELOCITY", SP_VELOCITY);
        addComboItem("IDS_SUI_ROTATION", SP_ROTATION);
        addComboItem("IDS_SUI_SHEARING", SP_SKEW);
        addComboItem("IDS_SUI_HSCALE", SP_SCALE_EW);
        if (!proportionalScaling)
            addComboItem("IDS_SUI_VSCALE", SP_SCALE_NS);
        selection = SP_MOTION_PATH;
        break;
    default:
        addComboItem("IDS_SUI_NO_FCT", SP_NO_FUNCTION);
        break;
    }
    // This has to follow the filling of the list, because SelectCurve looks the kind up in
    // m_kinds.
    SelectCurve(selection);
    setEnabled(enabled);
}

void CCurvePickerDlg::SelectCurve(enSPFunctionType kind)
{
    // A kind that is not in the list leaves the current item as it was.
    for (std::size_t i = 0; i < m_kinds.size(); ++i) {
        if (m_kinds[i] == kind) {
            setCurrentIndex(int(i));
            return;
        }
    }
}

void CCurvePickerDlg::OnComboChanged(int index)
{
    Q_EMIT CurveSelected(GetCurve(index));
}

CCurveTypeDlg::CCurveTypeDlg(enSPCurveType, QWidget* parent, char const* name) : QComboBox(parent)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    setSizeAdjustPolicy(QComboBox::SizeAdjustPolicy(0));
}

void CCurveTypeDlg::addComboItem(char const* id, enSPCurveType type)
{
    addItem(SUI_String(id));
    m_types.push_back(type);
}

void CCurveTypeDlg::EnableCurveType(bool enabled, bool interpolation, bool spline, bool velocityBased)
{
    setEnabled(enabled);
    // The former choice is not kept. Positions depend on the flags: with interpolation off and the
    // other two on, spline is item 0 and velocity based is item 1, which is why callers go through
    // GetCurveType instead of using the index.
    clear();
    m_types.clear();
    if (interpolation)
        addComboItem("IDS_SUI_INTERPOLATION", kSPCurveOther);
    if (spline)
        addComboItem("IDS_SUI_SPLINE", kSPCurveBezier);
    if (velocityBased)
        addComboItem("IDS_SUI_VELOCITY_BASE", kSPCurveVelocityBased);
}

void CCurveTypeDlg::SelectCurveType(enSPCurveType type)
{
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        if (m_types[i] == type) {
            setCurrentIndex(int(i));
            return;
        }
    }
}

enSPCurveType CCurveTypeDlg::GetCurveType(int index) const
{
    return index >= 0 && std::size_t(index) < m_types.size() ? m_types[std::size_t(index)] : kSPCurveOther;
}
