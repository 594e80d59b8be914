/*
 * Turns the state of a cell iterator into the text shown for the selection. LongMessage picks a
 * localized kind word by selection type and joins it to the level's name, but hands a spline point
 * to GetSplinePointPos, which writes the peg's name and the point's frame. Nothing is stored
 * between calls.
 */
#include "XRV_StatusBarText.h"

#include "AS_CellIterator.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "C3DFunctionPoint.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <cmath>

namespace {
UT_String KindAndName(UT_String const& kindId, UT_String const& name)
{
    return UT_FormatMessage("%S : %S", UT_LoadString(kindId, nullptr), name);
}
} // namespace

UT_String XRV_StatusBarText::LongMessage(AS_CellIterator const& iterator)
{
    const AS_DopeSheetLevelObj* level = iterator.GetCurrentLevelPtr();
    // Tested before the name is read, as an iterator may have no current level.
    if (!level)
        return UT_String();
    const UT_String name = level->GetLevelName();
    switch (iterator.GetSelectionType()) {
    case AS_CellIterator::kDrawingBit:
        return KindAndName(UT_String("IDS_ZQV_DRAWING"), name);
    case AS_CellIterator::kPegBit:
        return KindAndName(UT_String("IDS_ZQV_PEG"), name);
    case AS_CellIterator::kCameraBit:
        return KindAndName(UT_String("IDS_ZQV_CAMERA"), name);
    case AS_CellIterator::kSoundBit:
        return KindAndName(UT_String("IDS_ZQV_SOUND"), name);
    case AS_CellIterator::kMediaLinkBit:
        return KindAndName(UT_String("IDS_ZQV_MEDIA"), name);
    case AS_CellIterator::kSplinePointBit: {
        // Starts empty because GetSplinePointPos may leave it alone; the message is then empty
        // too.
        UT_String text;
        GetSplinePointPos(iterator, text, name);
        return text;
    }
    default:
        return UT_String();
    }
}

void XRV_StatusBarText::GetSplinePointPos(AS_CellIterator const& iterator, UT_String& text,
                                          UT_String const& levelName)
{
    const C3DFunctionPoint* point = iterator.GetSelectedSplinePoint();
    AS_PegLevelBase* peg = iterator.GetCurrentPegLevelBasePtr();
    if (!point || !peg)
        return;
    // The peg's extension shifts the point's frame, and 1 is added to count from 1: extension 0
    // and frame 4 give 5. The sum is narrowed to float only at the end.
    const auto frame = static_cast<float>(peg->Extension() + point->GetFrame() + 1.0);
    text =
        UT_FormatMessage(UT_LoadString(UT_String("IDS_ZQV_SELECTION_CONTROLPOINT_MANAGER_DISPLAY"), nullptr),
                         UT_LoadString(UT_String("IDS_ZQV_PEG"), nullptr), levelName, FrameText(frame));
}

UT_String XRV_StatusBarText::FrameText(float frame)
{
    // 5.0 gives "5" and 5.25 gives "5.25"; a frame just off a whole one, such as 12.004, still
    // gets decimals and reads "12.00".
    return frame == std::trunc(frame) ? UT_FormatMessage("%.0f", frame) : UT_FormatMessage("%.2f", frame);
}
