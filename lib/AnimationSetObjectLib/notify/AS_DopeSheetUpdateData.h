/*
 * Gives senders and observers a common vocabulary and a single record type for all subjects. A
 * sender fills in the scene, subject and kind plus the fields that matter to that subject; the
 * rest stay null, empty or at their end values. Observers filter on subject first, then on kind.
 */
#pragma once
// One change record of the scene model: what kind of object changed (subject)
// and what happened to it (kind). Every sender and observer uses these values.

#include "AS_CellIterator.h"
#include "AS_DrawingKey.h"
#include "AS_LevelIds.h"

#include <vector>

class AS_DopeSheetDrawingObj;
class AS_DopeSheetLevelObj;
class CDopeSheetObj;

struct AS_DopeSheetUpdateData
{
    // The values also serve as bit positions in AS_DopeSheetNotifProxy::kRangeSubjectMask, so
    // renumbering a subject means working out that mask again. eNoSubject must stay last, as it is
    // the upper bound of the valid bits.
    enum enSubject : int {
        eSceneSubject = 0,
        eLevelSubject = 1,
        eDrawingSubject = 2,
        eTimingSubject = 3,
        eCompositionOrderSubject = 4,
        eScenePlanningSubject = 5,
        eProjectSettingsSubject = 6,
        ePreferencesSubject = 7,
        eEffectSubject = 8,
        eNoSubject = 9
    };

    enum enNotifKind : int {
        eDopeSheetAdded = 0,
        eDopeSheetAboutToBeDeleted = 1,
        eDopeSheetDeleted = 2,
        eNotSent3 = 3,
        eDopeSheetMoved = 4,
        eCurrentDopeSheetChanged = 5,
        eBeforeCurrentDopeSheetChanged = 6,
        eDopeSheetVisibilityToggled = 7,
        eDopeSheetPropertiesChanged = 8,
        eLevelRemoved = 9,
        eLevelShownOrHidden = 10,
        eLevelNameChanged = 11,
        eLevelNoteChanged = 12,
        eLipSyncChanged = 13,
        eLevelLockChanged = 14,
        eLevelsAdded = 15,
        eLevelCreated = 16,
        eLevelsRemoved = 17,
        eDrawingNameChanged = 18,
        eDrawingAboutToBeDeleted = 19,
        eDrawingDeleted = 20,
        eDrawingContentSet = 21,
        eDrawingsRestored = 22,
        eDrawingLockChanged = 23,
        eDrawingAboutToBeRemoved = 24,
        eTimingChanged = 25,
        eCellsRemoved = 26,
        eCellNoteChanged = 27,
        eCompositionOrderChanged = 28,
        eElementPlacementChanged = 29,
        ePegMotionChanged = 30,
        eCameraChanged = 31,
        eCameraFOVChanged = 32,
        eMotionPointChanged = 33,
        ePegUpdated = 34,
        eMotionPointDeleted = 35,
        eCurrentCameraChanged = 36,
        eColorTransformChanged = 37,
        eColorTransformPointChanged = 38,
        eEffectChanged = 39,
        eNoKind = 40
    };

    // These pointers are borrowed: the record does not delete them, and an observer that keeps one
    // must handle the object's deletion itself.
    CDopeSheetObj* scene = nullptr;
    AS_DopeSheetLevelObj* level = nullptr;
    AS_DopeSheetDrawingObj* drawing = nullptr;
    AS_DrawingKey drawingKey;
    std::vector<DopeSheetLevelId> levelIds;
    std::vector<AS_CommonLevelId> commonIds;
    AS_CellIterator cellIterator;
    enNotifKind kind = eNoKind;
    int subject = eNoSubject;
};
