#pragma once
// Shows or hides elements in the dope sheet. The program's position goes to
// the element shown, or to the visible one before the first hidden; the
// change is always announced. The reverse does the opposite.

#include "DC_Command.h"

#include "AS_CellIterator.h"

#include <map>
#include <vector>

class DC_ShowLevelCommand : public DC_Command
{
public:
    DC_ShowLevelCommand(CAnimationSetObj* project, bool notify, const std::vector<DopeSheetLevelId>& ids,
                        bool show, AS_CellIterator& iterator, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    std::vector<DopeSheetLevelId> m_ids;
    bool m_show;
    AS_CellIterator m_iterator;
};

class AS_CellIteratorObservable;

// Sets the scene visibility of composition-order nodes (kind 10), or the
// scene-planning lock of their elements (kind 14). The reverse sets the
// values there were.
class DC_SetSceneVisibleCommand : public DC_Command
{
public:
    DC_SetSceneVisibleCommand(CAnimationSetObj* project, bool notify, AS_CellIteratorObservable& iterator,
                              std::map<int, bool> visible, const AS_DopeSheetId& scene);
    // Every node gets the same value.
    DC_SetSceneVisibleCommand(CAnimationSetObj* project, bool notify, AS_CellIteratorObservable& iterator,
                              std::vector<int> indexes, bool visible, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    std::map<int, bool> m_visible;
    AS_CellIteratorObservable* m_observable;
};

class DC_LockLayerCommand : public DC_Command
{
public:
    DC_LockLayerCommand(CAnimationSetObj* project, bool notify, AS_CellIteratorObservable& iterator,
                        std::map<int, bool> locks, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    std::map<int, bool> m_locks;
    AS_CellIteratorObservable* m_observable;
};
