/*
 * Writes and reads the drop options as a bare run of fields without tags or lengths, so both
 * operators must name the same fields in the same order, or each value after the difference, and
 * the payload behind the options, would be read from the wrong place.
 */
#include "DD_DropModeStream.h"

#include "DB_UtilityEncodings.h"

CPersistentStore& operator<<(CPersistentStore& store, const DD_DropMode& mode)
{
    store << mode.m_copy << mode.m_move << mode.m_link;
    store << mode.m_pasteMode << mode.m_removeMode << mode.m_drawingMode << mode.m_hasTemplateSource;
    store << mode.m_templateId << mode.m_templateVersionId;
    store << mode.m_velocity << mode.m_motion << mode.m_scaling << mode.m_rotation << mode.m_skew
          << mode.m_pivotPath << mode.m_createKeyframe << mode.m_autoExtendExposure << mode.m_drawingTiming
          << mode.m_keyFrameMode << mode.m_updateColors;
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, DD_DropMode& mode)
{
    // Fields that are not listed here keep the values the caller's mode already had.
    store >> mode.m_copy >> mode.m_move >> mode.m_link;
    store >> mode.m_pasteMode >> mode.m_removeMode >> mode.m_drawingMode >> mode.m_hasTemplateSource;
    store >> mode.m_templateId >> mode.m_templateVersionId;
    store >> mode.m_velocity >> mode.m_motion >> mode.m_scaling >> mode.m_rotation >> mode.m_skew >>
        mode.m_pivotPath >> mode.m_createKeyframe >> mode.m_autoExtendExposure >> mode.m_drawingTiming >>
        mode.m_keyFrameMode >> mode.m_updateColors;
    return store;
}
