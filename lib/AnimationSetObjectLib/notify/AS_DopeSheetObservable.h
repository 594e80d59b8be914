#pragma once
// Builds the change records of the scene model and hands them to the
// observers. The sender (first argument) is not told.

#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "OB_Observable.h"

class AS_DopeSheetObservable : public OB_Observable<AS_DopeSheetObserverInterface, AS_DopeSheetUpdateData,
                                                    &AS_DopeSheetObserverInterface::OnUpdateDopeSheetObj>
{
public:
    using Kind = AS_DopeSheetUpdateData::enNotifKind;

    // Kind 5 goes out as two records: kind 6 first, then kind 5.
    void NotifyDopeSheet(AS_DopeSheetObserverInterface* sender, Kind kind, CDopeSheetObj& scene);
    void NotifyLevel(AS_DopeSheetObserverInterface* sender, Kind kind, CDopeSheetObj& scene,
                     AS_DopeSheetLevelObj* level);
    void NotifyLevelList(AS_DopeSheetObserverInterface* sender, Kind kind, CDopeSheetObj& scene,
                         const std::vector<DopeSheetLevelId>& levels,
                         const std::vector<AS_CommonLevelId>& commons);
    void NotifyDrawingLevel(AS_DopeSheetObserverInterface* sender, Kind kind, const AS_DrawingKey& key,
                            CDopeSheetObj& scene, AS_DopeSheetLevelObj* level,
                            AS_DopeSheetDrawingObj* drawing);
    // The scene is the iterator's; the record carries a copy of it.
    void NotifyTiming(AS_DopeSheetObserverInterface* sender, Kind kind, AS_CellIterator iterator);
    void NotifyCompositionOrder(AS_DopeSheetObserverInterface* sender, Kind kind, CDopeSheetObj& scene);
    void NotifyAnimSettings(AS_DopeSheetObserverInterface* sender);
    void NotifyPreferences(AS_DopeSheetObserverInterface* sender);

private:
    static AS_DopeSheetUpdateData Record(Kind kind, int subject, CDopeSheetObj* scene);
};
