/*
 * Turns each kind of scene-model change into one record and passes it to UpdateAllObserver, which
 * a derived hub can override to act before delivery. Each Notify method starts from Record, adds
 * the fields its subject needs and sends the result. Fields it does not set keep their defaults,
 * so an observer should look at the subject before it uses a pointer or list.
 */
#include "AS_DopeSheetObservable.h"

AS_DopeSheetUpdateData AS_DopeSheetObservable::Record(Kind kind, int subject, CDopeSheetObj* scene)
{
    AS_DopeSheetUpdateData data;
    data.kind = kind;
    data.subject = subject;
    data.scene = scene;
    return data;
}

void AS_DopeSheetObservable::NotifyDopeSheet(AS_DopeSheetObserverInterface* sender, Kind kind,
                                             CDopeSheetObj& scene)
{
    // The first record goes through UpdateAllObserver completely before the second starts, so
    // observers can let go of the old scene's state before any of them hears of the new one.
    if (kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged)
        UpdateAllObserver(sender, Record(AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged,
                                         AS_DopeSheetUpdateData::eSceneSubject, &scene));
    UpdateAllObserver(sender, Record(kind, AS_DopeSheetUpdateData::eSceneSubject, &scene));
}

void AS_DopeSheetObservable::NotifyLevel(AS_DopeSheetObserverInterface* sender, Kind kind,
                                         CDopeSheetObj& scene, AS_DopeSheetLevelObj* level)
{
    AS_DopeSheetUpdateData data = Record(kind, AS_DopeSheetUpdateData::eLevelSubject, &scene);
    data.level = level;
    UpdateAllObserver(sender, data);
}

void AS_DopeSheetObservable::NotifyLevelList(AS_DopeSheetObserverInterface* sender, Kind kind,
                                             CDopeSheetObj& scene,
                                             const std::vector<DopeSheetLevelId>& levels,
                                             const std::vector<AS_CommonLevelId>& commons)
{
    AS_DopeSheetUpdateData data = Record(kind, AS_DopeSheetUpdateData::eLevelSubject, &scene);
    // The single level pointer stays null here; observers of these kinds have to read the id
    // lists, which are copied into the record.
    data.levelIds = levels;
    data.commonIds = commons;
    UpdateAllObserver(sender, data);
}

void AS_DopeSheetObservable::NotifyDrawingLevel(AS_DopeSheetObserverInterface* sender, Kind kind,
                                                const AS_DrawingKey& key, CDopeSheetObj& scene,
                                                AS_DopeSheetLevelObj* level, AS_DopeSheetDrawingObj* drawing)
{
    AS_DopeSheetUpdateData data = Record(kind, AS_DopeSheetUpdateData::eDrawingSubject, &scene);
    data.drawingKey = key;
    data.level = level;
    data.drawing = drawing;
    UpdateAllObserver(sender, data);
}

void AS_DopeSheetObservable::NotifyTiming(AS_DopeSheetObserverInterface* sender, Kind kind,
                                          AS_CellIterator iterator)
{
    AS_DopeSheetUpdateData data =
        Record(kind, AS_DopeSheetUpdateData::eTimingSubject, iterator.GetDopeSheet());
    // The iterator came in by value, so an observer that moves the global iterator during delivery
    // does not change what later observers read.
    data.cellIterator = iterator;
    UpdateAllObserver(sender, data);
}

void AS_DopeSheetObservable::NotifyCompositionOrder(AS_DopeSheetObserverInterface* sender, Kind kind,
                                                    CDopeSheetObj& scene)
{
    UpdateAllObserver(sender, Record(kind, AS_DopeSheetUpdateData::eCompositionOrderSubject, &scene));
}

void AS_DopeSheetObservable::NotifyAnimSettings(AS_DopeSheetObserverInterface* sender)
{
    // No scene is named because the change concerns the whole project; the subject is outside
    // kRangeSubjectMask, so no frame range is dropped.
    UpdateAllObserver(sender, Record(AS_DopeSheetUpdateData::eNoKind,
                                     AS_DopeSheetUpdateData::eProjectSettingsSubject, nullptr));
}

void AS_DopeSheetObservable::NotifyPreferences(AS_DopeSheetObserverInterface* sender)
{
    UpdateAllObserver(sender, Record(AS_DopeSheetUpdateData::eNoKind,
                                     AS_DopeSheetUpdateData::ePreferencesSubject, nullptr));
}
