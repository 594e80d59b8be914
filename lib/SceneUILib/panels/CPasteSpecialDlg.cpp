/*
 * Lets the user tick which parts of a copied motion point to paste, and hands the choice over in
 * an SP_SplinePointPasteSpec. The constructor ticks the boxes from static flags, each click
 * re-evaluates whether OK is enabled, and Accept copies the boxes into the flags and then into the
 * spec. Reject updates the flags but not the spec, so even a cancelled dialog determines what the
 * next one shows. Transform boxes are usable only for a key point.
 */
#include "CPasteSpecialDlg.h"

#include "AS_PegLevelBase.h"
#include "SUI_Strings.h"
#include "UI_OKCancelButtons.h"

#include <QCheckBox>
#include <QDialog>

#include <algorithm>
#include <iterator>

// Shared by all instances and kept while the program runs, so each dialog starts from the last
// choices. At first the motion axes, rotation and scales are on, while tension, continuity, bias
// and pivot are off.
bool CPasteSpecialDlg::m_shouldPasteMotionX = true;
bool CPasteSpecialDlg::m_shouldPasteMotionY = true;
bool CPasteSpecialDlg::m_shouldPasteMotionZ = true;
bool CPasteSpecialDlg::m_shouldPasteTension = false;
bool CPasteSpecialDlg::m_shouldPasteContinuity = false;
bool CPasteSpecialDlg::m_shouldPasteBias = false;
bool CPasteSpecialDlg::m_shouldPastePivotPoint = false;
bool CPasteSpecialDlg::m_shouldPasteRotation = true;
bool CPasteSpecialDlg::m_shouldPasteScaleX = true;
bool CPasteSpecialDlg::m_shouldPasteScaleY = true;

namespace {

// The eleven boxes of the form, in order, with their what's-this text.
struct BoxSpec
{
    const char* name;
    const char* help;
};
// The constructor pairs these entries by index with its array of motion flags, so both must keep
// the same order: EW is X, NS is Y, FB is Z.
constexpr BoxSpec kMotionBoxes[] = {
    {"m_chMotionEW", "IDS_WHATSTHIS_PASTESPECIAL_EW"},
    {"m_chMotionNS", "IDS_WHATSTHIS_PASTESPECIAL_NS"},
    {"m_chMotionFB", "IDS_WHATSTHIS_PASTESPECIAL_FB"},
    {"m_chMotionTension", "IDS_WHATSTHIS_PASTESPECIAL_TENSION"},
    {"m_chMotionContinuity", "IDS_WHATSTHIS_PASTESPECIAL_CONTINUITY"},
    {"m_chMotionBias", "IDS_WHATSTHIS_PASTESPECIAL_BIAS"},
};
constexpr BoxSpec kTransformBoxes[] = {
    {"m_chRotationAngle", "IDS_WHATSTHIS_PASTESPECIAL_ANGLE"},
    {"m_chRotationPivot", "IDS_WHATSTHIS_PASTESPECIAL_ROTATIONPIVOT"},
    {"m_chScaleNS", "IDS_WHATSTHIS_PASTESPECIAL_SCALENS"},
    {"m_chScaleEW", "IDS_WHATSTHIS_PASTESPECIAL_SCALEEW"},
    {"m_chScalePivot", "IDS_WHATSTHIS_PASTESPECIAL_SCALEPIVOT"},
};

} // namespace

CPasteSpecialDlg::CPasteSpecialDlg(SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg, bool keyPoint,
                                   QWidget* parent)
    : UI_DialogController(nullptr, "CPasteSpecialDlg"), m_spec(spec),
      m_pivotAppliesToScaling(peg && peg->GetPivotAppliesToScaling()), m_keyPoint(keyPoint)
{
    if (!LoadDialog("forms/SUI_PasteSpecialDlg.ui", parent, true))
        return;
    const bool motion[] = {m_shouldPasteMotionX, m_shouldPasteMotionY,    m_shouldPasteMotionZ,
                           m_shouldPasteTension, m_shouldPasteContinuity, m_shouldPasteBias};
    for (std::size_t i = 0; i < std::size(kMotionBoxes); ++i)
        if (QCheckBox* box = Box(kMotionBoxes[i].name)) {
            box->setChecked(motion[i]);
            box->setWhatsThis(SUI_HelpString(kMotionBoxes[i].help));
            // clicked does not fire for setChecked, so filling the boxes never reaches
            // onChClicked; the call at the end of the constructor sets the first state of OK.
            connect(box, &QCheckBox::clicked, this, &CPasteSpecialDlg::onChClicked);
        }
    for (const BoxSpec& spec : kTransformBoxes)
        if (QCheckBox* box = Box(spec.name))
            box->setWhatsThis(SUI_HelpString(spec.help));
    if (keyPoint) {
        // The form has two pivot boxes but there is a single pivot flag. If the peg's pivot
        // applies to scaling, m_chScalePivot shows the flag and m_chRotationPivot is disabled;
        // otherwise the roles are swapped.
        QCheckBox* unused = Box(m_pivotAppliesToScaling ? "m_chRotationPivot" : "m_chScalePivot");
        QCheckBox* pivot = Box(m_pivotAppliesToScaling ? "m_chScalePivot" : "m_chRotationPivot");
        if (unused)
            unused->setEnabled(false);
        if (pivot)
            pivot->setChecked(m_shouldPastePivotPoint);
        const std::pair<const char*, bool> transforms[] = {{"m_chRotationAngle", m_shouldPasteRotation},
                                                           {"m_chScaleEW", m_shouldPasteScaleX},
                                                           {"m_chScaleNS", m_shouldPasteScaleY}};
        for (const auto& [name, checked] : transforms)
            if (QCheckBox* box = Box(name))
                box->setChecked(checked);
        for (const BoxSpec& spec : kTransformBoxes)
            if (QCheckBox* box = Box(spec.name))
                connect(box, &QCheckBox::clicked, this, &CPasteSpecialDlg::onChClicked);
    } else {
        for (const BoxSpec& spec : kTransformBoxes)
            if (QCheckBox* box = Box(spec.name))
                box->setEnabled(false);
        // The remembered flags are cleared as well, so a later dialog for a key point opens with
        // its transform boxes unticked.
        m_shouldPastePivotPoint = false;
        m_shouldPasteRotation = false;
        m_shouldPasteScaleX = false;
        m_shouldPasteScaleY = false;
    }
    // The buttons have to exist before AdjustControls, which does nothing while m_buttons is null.
    m_buttons = InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
    AdjustControls();
}

QCheckBox* CPasteSpecialDlg::Box(const char* name) const
{
    // Null without a loaded dialog or a box of that name; callers test for it and read a missing
    // box as unticked.
    return GetDialog() ? GetDialog()->findChild<QCheckBox*>(name) : nullptr;
}

bool CPasteSpecialDlg::IsDataValid() const
{
    // Generic because the two arrays differ in length, and so in type. One ticked box in either is
    // enough.
    const auto anyChecked = [this](const auto& boxes) {
        return std::any_of(std::begin(boxes), std::end(boxes), [this](const BoxSpec& spec) {
            const QCheckBox* box = Box(spec.name);
            return box && box->isChecked();
        });
    };
    return anyChecked(kMotionBoxes) || anyChecked(kTransformBoxes);
}

void CPasteSpecialDlg::AdjustControls()
{
    if (m_buttons)
        m_buttons->EnableBtnOK(IsDataValid());
}

void CPasteSpecialDlg::onChClicked()
{
    AdjustControls();
}

void CPasteSpecialDlg::saveIntoStatic()
{
    const auto checked = [this](const char* name) {
        const QCheckBox* box = Box(name);
        return box && box->isChecked();
    };
    m_shouldPasteMotionX = checked("m_chMotionEW");
    m_shouldPasteMotionY = checked("m_chMotionNS");
    m_shouldPasteMotionZ = checked("m_chMotionFB");
    m_shouldPasteTension = checked("m_chMotionTension");
    m_shouldPasteContinuity = checked("m_chMotionContinuity");
    m_shouldPasteBias = checked("m_chMotionBias");
    // Reads only the pivot box that applies to this peg, by the same rule as the constructor.
    m_shouldPastePivotPoint = checked(m_pivotAppliesToScaling ? "m_chScalePivot" : "m_chRotationPivot");
    m_shouldPasteRotation = checked("m_chRotationAngle");
    m_shouldPasteScaleX = checked("m_chScaleEW");
    m_shouldPasteScaleY = checked("m_chScaleNS");
}

void CPasteSpecialDlg::Accept()
{
    // Repeats the test behind the OK button, so a call that arrives some other way cannot accept
    // an empty choice. The dialog stays open and neither the flags nor the spec change.
    if (!IsDataValid())
        return;
    // Must come before the copies below, which read the static flags and not the boxes.
    saveIntoStatic();
    m_spec.shouldPasteMotionX = m_shouldPasteMotionX;
    m_spec.shouldPasteMotionY = m_shouldPasteMotionY;
    m_spec.shouldPasteMotionZ = m_shouldPasteMotionZ;
    m_spec.shouldPasteTension = m_shouldPasteTension;
    m_spec.shouldPasteContinuity = m_shouldPasteContinuity;
    m_spec.shouldPasteBias = m_shouldPasteBias;
    m_spec.shouldPastePivotPoint = m_shouldPastePivotPoint;
    m_spec.shouldPasteRotation = m_shouldPasteRotation;
    m_spec.shouldPasteScaleX = m_shouldPasteScaleX;
    m_spec.shouldPasteScaleY = m_shouldPasteScaleY;
    UI_DialogController::Accept();
}

void CPasteSpecialDlg::Reject()
{
    saveIntoStatic();
    UI_DialogController::Reject();
}
