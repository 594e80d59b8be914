/*
 * Keeps the global cell iterator's selection in step with the scene. Connecting to a scene
 * registers this object with the iterator and empties the selection; Disconnect undoes the
 * registration and forgets the scene. m_iterator doubles as the connected flag: while it is null,
 * scene updates are ignored.
 */
#include "SP_SelectionManager.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_SelectionMgrObservable.h"

#include <algorithm>

SP_SelectionMgrObservable SP_GlobalSelectionMgrObservable;

SP_SelectionManager::~SP_SelectionManager()
{
    // The global iterator must not be left with a pointer to a destroyed observer.
    Disconnect();
}

void SP_SelectionManager::Initialize(CAnimationSetObj* project)
{
    // Kept even when the project has no current scene, so IsConnectedTo already answers true for
    // it.
    m_project = project;
    if (project && project->GetCurrentDopeSheet())
        InitializeForDopesheet(project->GetCurrentDopeSheet());
}

void SP_SelectionManager::InitializeForDopesheet(CDopeSheetObj* scene)
{
    // A null scene clears the order, but the registration and the emptied selection follow all the
    // same.
    m_order = scene ? scene->GetSPCompositionOrder() : nullptr;
    // Registered once, however often the scene changes.
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    AS_GlobalCellIteratorObservable.AddObserver(this);
    m_iterator = &AS_GlobalCellIteratorObservable;
    m_iterator->SetEmptySelection();
}

void SP_SelectionManager::Disconnect()
{
    m_project = nullptr;
    m_order = nullptr;
    m_iterator = nullptr;
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
}

void SP_SelectionManager::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    using Data = AS_DopeSheetUpdateData;
    // The notice sent ahead of a scene change is passed over; the selection is emptied on
    // eCurrentDopeSheetChanged.
    if (data.kind == Data::eBeforeCurrentDopeSheetChanged || !m_iterator)
        return;
    if (data.subject == Data::eScenePlanningSubject && data.kind == Data::eMotionPointDeleted) {
        if (AS_DopeSheetLevelObj* level = m_iterator->GetCurrentLevelPtr(); level && level == data.level)
            m_iterator->SetSelection(level);
    } else if (data.subject == Data::eLevelSubject && data.kind == Data::eLevelsRemoved) {
        // Matched by id against the removed ones: with level 7 selected, removing 3 and 7 empties
        // the selection, while removing 3 alone keeps it.
        const AS_DopeSheetLevelObj* level = m_iterator->GetCurrentLevelPtr();
        if (level &&
            std::find(data.levelIds.begin(), data.levelIds.end(), level->GetLevelId()) != data.levelIds.end())
            AS_GlobalCellIteratorObservable.SetEmptySelection();
    } else if (data.subject == Data::eSceneSubject && data.kind == Data::eCurrentDopeSheetChanged) {
        AS_GlobalCellIteratorObservable.SetEmptySelection();
    }
}
