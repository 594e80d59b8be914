/*
 * Ties scene observers and scene look-ups to one project. Each observer gets its own forwarder,
 * which is registered with the project's notification hub and passes on only records about a
 * scene. The observer map owns the forwarders and finds the one to unregister on removal. The
 * current scene, undo manager and levels are fetched from the project on each call, not cached.
 */
#include "AS_ProjectLink.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_MediaManager.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_SceneObserver.h"

namespace {

// Passes the scene records of the hub on to one scene observer.
class SceneRecordForwarder : public AS_DopeSheetObserverInterface
{
public:
    explicit SceneRecordForwarder(DB_SceneObserver& observer) : m_observer(observer) {}
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        // The scene is tested too because its id is read from it; records on other subjects are
        // dropped.
        if (data.subject == AS_DopeSheetUpdateData::eSceneSubject && data.scene)
            m_observer.OnSceneRecord(data.scene->GetDopeSheetId(), data.kind);
    }

private:
    DB_SceneObserver& m_observer;
};

} // namespace

AS_ProjectLink::AS_ProjectLink(CAnimationSetObj& project) : m_project(project) {}

// The hub holds plain pointers, so the forwarders are unregistered here, before the map's own
// destruction frees them.
AS_ProjectLink::~AS_ProjectLink()
{
    if (AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy())
        for (auto& [observer, forwarder] : m_observers)
            hub->RemoveObserver(forwarder.get());
}

AS_DopeSheetId AS_ProjectLink::GetCurrentSceneId() const
{
    const CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

UT_UndoRedoManager* AS_ProjectLink::GetUndoRedoManager()
{
    return m_project.GetUndoRedoManager();
}

void AS_ProjectLink::RestoreScene(const AS_DopeSheetId& scene)
{
    if (GetCurrentSceneId() == scene)
        return;
    m_project.SetCurrentDopeSheet(scene);
    CDopeSheetObj* current = m_project.GetCurrentDopeSheet();
    AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy();
    // The id is compared again so that observers hear of a change only if the switch really
    // reached the requested scene.
    if (current && hub && current->GetDopeSheetId() == scene)
        hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eCurrentDopeSheetChanged, *current);
}

void AS_ProjectLink::AddSceneObserver(DB_SceneObserver* observer)
{
    AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy();
    // Without the duplicate test, a second add would register a forwarder that emplace then
    // refuses and destroys, leaving the hub with a dangling pointer.
    if (!observer || !hub || m_observers.count(observer))
        return;
    auto forwarder = std::make_unique<SceneRecordForwarder>(*observer);
    hub->AddObserver(forwarder.get());
    m_observers.emplace(observer, std::move(forwarder));
}

void AS_ProjectLink::RemoveSceneObserver(DB_SceneObserver* observer)
{
    const auto it = m_observers.find(observer);
    if (it == m_observers.end())
        return;
    // Unregister first: the erase below destroys the forwarder.
    if (AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy())
        hub->RemoveObserver(it->second.get());
    m_observers.erase(it);
}

bool AS_ProjectLink::HasColorSettingsLevel(const AS_DopeSheetId& scene, int levelId) const
{
    const auto& scenes = m_project.GetDopeSheetMap();
    const auto it = scenes.find(scene);
    const AS_MediaManager* media = m_project.GetMediaManager();
    // The project's own scenes take precedence; the media manager is asked only when the id is not
    // among them, and with no holder the answer is false.
    const CDopeSheetObj* holder = it != scenes.end() ? it->second.scene.get()
                                  : media            ? media->GetMediaDopeSheet(scene)
                                                     : nullptr;
    return holder && holder->IsLevelIdExist(DopeSheetLevelId(levelId));
}

int AS_ProjectLink::GetColorSettingsLevelId(const AS_DopeSheetLevelObj& level) const
{
    return level.GetLevelId();
}

int AS_ProjectLink::GetColorSettingsLevelType(const AS_DopeSheetLevelObj& level) const
{
    return level.GetLevelType();
}
