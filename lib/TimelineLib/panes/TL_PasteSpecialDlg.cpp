/*
 * Fills the check boxes of a Qt form from drop options and reads them back. The constructor finds
 * the boxes by object name and connects those that others depend on to EnabledCheckboxes, which
 * clears and greys the dependent ones. The configuration picks the title and the extra rules for
 * the motion boxes. A box that the form lacks stays null, is passed over when set and reads as
 * unchecked.
 */
#include "TL_PasteSpecialDlg.h"

#include "UT_LoadString.h"

#include <QCheckBox>
#include <QDialog>

namespace {

bool TL_IsChecked(const QCheckBox* box)
{
    return box && box->isChecked();
}

void TL_SetBox(QCheckBox* box, bool checked, bool enabled)
{
    if (!box)
        return;
    box->setChecked(checked);
    box->setEnabled(enabled);
}

void TL_Check(QCheckBox* box, bool checked)
{
    if (box)
        box->setChecked(checked);
}

void TL_Enable(QCheckBox* box, bool enabled)
{
    if (box)
        box->setEnabled(enabled);
}

// Gives null for an unknown configuration, which the constructor turns into an empty title.
const char* TL_PasteSpecialTitle(int config)
{
    switch (config) {
    case TL_PasteSpecialDlg::eCutSpecial:
        return "IDS_TL_CUTSPECIAL_TITLE";
    case TL_PasteSpecialDlg::eDragAndDrop:
        return "IDS_TL_DRAGDROP_TITLE";
    case TL_PasteSpecialDlg::ePasteSpecial:
        return "IDS_TL_PASTESPECIAL_TITLE";
    case TL_PasteSpecialDlg::eAddDefaultKeyframe:
        return "IDS_TL_ADD_DEFAULT_KEYFRAME";
    }
    return nullptr;
}

} // namespace

TL_PasteSpecialDlg::TL_PasteSpecialDlg(Config config, QWidget* parent)
    : UI_DialogController(parent, "TL_PasteSpecialDlg"), m_config(config)
{
    // If the form does not load, every box pointer stays null, and the options can still be set
    // and read without effect on any box.
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    const char* title = TL_PasteSpecialTitle(config);
    dialog->setWindowTitle(title ? UT_LoadString(UT_String(title), "TL_Strings").ToQString() : QString());
    auto find = [dialog](const char* name) {
        return dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
    };
    m_motion = find("m_chMotion");
    m_rotation = find("m_chRotation");
    m_scaling = find("m_chScaling");
    m_pivotPath = find("m_chPivotPath");
    m_velocity = find("m_chVelocity");
    m_skew = find("m_chSkew");
    m_createKeyframe = find("m_chCreateKeyframe");
    m_drawingTiming = find("m_chDrawingTiming");
    m_drawing = find("m_chDrawing");
    m_autoExtendExposure = find("m_chAutoExtendExposure");
    m_keyFrameMode = find("m_chKeyFrameMode");
    m_updateColors = find("m_chUpdateColors");
    // These five are the boxes whose state decides about others in EnabledCheckboxes; a new
    // dependency needs its source added here.
    for (QCheckBox* box : {m_drawingTiming, m_autoExtendExposure, m_motion, m_rotation, m_scaling})
        if (box)
            connect(box, &QCheckBox::toggled, this, &TL_PasteSpecialDlg::EnabledCheckboxes);
    // No box has toggled yet, so the first state is set up by hand.
    EnabledCheckboxes();
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

// The order matters, because checking a watched box runs EnabledCheckboxes at once. Were
// m_autoExtendExposure checked before m_drawingTiming, it would be cleared again straight away.
void TL_PasteSpecialDlg::SetDropMode(const DD_DropMode& mode)
{
    TL_Check(m_motion, mode.m_motion);
    TL_Check(m_rotation, mode.m_rotation);
    TL_Check(m_scaling, mode.m_scaling);
    TL_Check(m_pivotPath, mode.m_pivotPath);
    TL_Check(m_velocity, mode.m_velocity);
    TL_Check(m_skew, mode.m_skew);
    TL_Check(m_createKeyframe, mode.m_createKeyframe);
    TL_Check(m_drawingTiming, mode.m_drawingTiming);
    // Mode 1 is the checked state; any other value shows as unchecked and is read back as 2.
    TL_Check(m_drawing, mode.m_drawingMode == 1);
    TL_Check(m_autoExtendExposure, mode.m_autoExtendExposure);
    TL_Check(m_keyFrameMode, mode.m_keyFrameMode);
    TL_Check(m_updateColors, mode.m_updateColors);
    EnabledCheckboxes();
}

DD_DropMode TL_PasteSpecialDlg::GetDropMode() const
{
    DD_DropMode mode;
    mode.m_motion = TL_IsChecked(m_motion);
    mode.m_rotation = TL_IsChecked(m_rotation);
    mode.m_scaling = TL_IsChecked(m_scaling);
    mode.m_pivotPath = TL_IsChecked(m_pivotPath);
    mode.m_velocity = TL_IsChecked(m_velocity);
    mode.m_skew = TL_IsChecked(m_skew);
    mode.m_createKeyframe = TL_IsChecked(m_createKeyframe);
    mode.m_drawingTiming = TL_IsChecked(m_drawingTiming);
    mode.m_drawingMode = TL_IsChecked(m_drawing) ? 1 : 2;
    mode.m_autoExtendExposure = TL_IsChecked(m_autoExtendExposure);
    mode.m_keyFrameMode = TL_IsChecked(m_keyFrameMode);
    mode.m_updateColors = TL_IsChecked(m_updateColors);
    return mode;
}

void TL_PasteSpecialDlg::EnabledCheckboxes()
{
    // Checking boxes below toggles some of the watched ones again; each
    // pass leaves the same result, so the nested calls change nothing.
    const bool timing = TL_IsChecked(m_drawingTiming);
    // Greyed but not cleared: GetDropMode reads the check mark alone, so a greyed box still
    // counts.
    TL_Enable(m_drawing, timing);
    TL_SetBox(m_autoExtendExposure, timing && TL_IsChecked(m_autoExtendExposure), timing);
    // Read after the box was adjusted, so turning timing off clears the exposure box and then the
    // key frame box in the same pass.
    const bool extend = TL_IsChecked(m_autoExtendExposure);
    TL_SetBox(m_keyFrameMode, timing && extend && TL_IsChecked(m_keyFrameMode), timing && extend);
    TL_Enable(m_updateColors, timing);
    if (m_config == eCutSpecial || m_config == eDragAndDrop) {
        // With all three on, pivot path and velocity are checked and locked; otherwise both are
        // cleared and left free. Either way this replaces what SetDropMode put there.
        const bool all = TL_IsChecked(m_motion) && TL_IsChecked(m_rotation) && TL_IsChecked(m_scaling);
        TL_SetBox(m_pivotPath, all, !all);
        TL_SetBox(m_velocity, all, !all);
    } else if (m_config == eAddDefaultKeyframe) {
        // Comes last to override the enabling done above: the motion boxes are open and the others
        // locked, with their check marks left alone.
        for (QCheckBox* box : {m_motion, m_rotation, m_scaling, m_pivotPath, m_velocity, m_skew})
            TL_Enable(box, true);
        for (QCheckBox* box : {m_createKeyframe, m_drawing, m_drawingTiming, m_autoExtendExposure,
                               m_keyFrameMode, m_updateColors})
            TL_Enable(box, false);
    }
}
