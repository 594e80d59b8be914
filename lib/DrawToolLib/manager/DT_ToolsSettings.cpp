/*
 * Loads the shared tool settings from the user preferences once, at construction, and writes each
 * stored setting back as soon as it is set. Gap values pass through ValidGap in both directions.
 */
#include "DT_ToolsSettings.h"

#include "PR_Preferences.h"
#include "UT_String.h"

namespace {

UT_String const kSection("DrawingTools");
UT_String const kSnapEntry("SnapToContour");
UT_String const kMergeEntry("DrawOnTop");
UT_String const kGapEntry("GapClosing");

} // namespace

DT_ToolsSettings::DT_ToolsSettings()
{
    PR_Preferences& preferences = PR_Preferences::GetInstance();
    // Flags are stored as integers; a missing entry reads as 0, which is off.
    m_mergeWithTopLayer = preferences.LoadUserPref(kSection, kMergeEntry, 0) != 0;
    m_snapToContour = preferences.LoadUserPref(kSection, kSnapEntry, 0) != 0;
    m_gapValue = ValidGap(preferences.LoadUserPref(kSection, kGapEntry, kGapLarge));
}

DT_ToolsSettings::enGapValues DT_ToolsSettings::ValidGap(int value)
{
    // Tested before the cast: 2 gives kGapMedium, while -1 or 7 gives kGapLarge.
    return value >= kGapDisabled && value <= kGapLarge ? static_cast<enGapValues>(value) : kGapLarge;
}

void DT_ToolsSettings::SetSnapToContour(bool snap)
{
    m_snapToContour = snap;
    PR_Preferences::GetInstance().StoreUserPref(kSection, kSnapEntry, snap ? 1 : 0);
}

void DT_ToolsSettings::SetMergeWithTopLayer(bool merge)
{
    m_mergeWithTopLayer = merge;
    PR_Preferences::GetInstance().StoreUserPref(kSection, kMergeEntry, merge ? 1 : 0);
}

void DT_ToolsSettings::SetGapValue(enGapValues gap)
{
    m_gapValue = ValidGap(gap);
    // Stores the checked member, not the argument.
    PR_Preferences::GetInstance().StoreUserPref(kSection, kGapEntry, static_cast<int>(m_gapValue));
}
