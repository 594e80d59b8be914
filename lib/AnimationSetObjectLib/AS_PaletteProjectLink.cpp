/*
 * Answers the colour model from one project and relays the hub's scene records to palette lists.
 * Each registered list has one observer, owned by m_observers, while the hub works with its raw
 * pointer; an observer therefore leaves the hub before it is destroyed. The hub is asked for anew
 * on each call, and there may be none.
 */
#include "AS_PaletteProjectLink.h"

#include "AS_DopeSheetNotifProxy.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_PaletteList.h"

namespace {

// Passes the scene records of the hub on to one palette list.
class PaletteSceneObserver : public AS_DopeSheetObserverInterface
{
public:
    explicit PaletteSceneObserver(CM_PaletteList& palettes) : m_palettes(palettes) {}
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        // Records on other subjects, or without a scene, are dropped.
        if (data.subject == AS_DopeSheetUpdateData::eSceneSubject && data.scene)
            m_palettes.OnUpdateDopeSheetObj(data.scene->GetDopeSheetId(), data.kind);
    }

private:
    CM_PaletteList& m_palettes;
};

} // namespace

AS_PaletteProjectLink::AS_PaletteProjectLink(CAnimationSetObj& project) : m_project(project) {}

AS_PaletteProjectLink::~AS_PaletteProjectLink()
{
    // Another link may have become current since; that one stays installed.
    if (CM_ProjectLink::GetCurrent() == this)
        CM_ProjectLink::SetCurrent(nullptr);
    if (AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy())
        for (auto& [palettes, observer] : m_observers)
            hub->RemoveObserver(observer.get());
}

AS_DopeSheetId AS_PaletteProjectLink::GetCurrentSceneId() const
{
    const CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

UT_UndoRedoManager* AS_PaletteProjectLink::GetUndoRedoManager()
{
    return m_project.GetUndoRedoManager();
}

void AS_PaletteProjectLink::AddSceneObserver(CM_PaletteList* palettes)
{
    AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy();
    // For a list already in the map, emplace would keep the old entry and the new observer would
    // be destroyed while the hub still pointed to it.
    if (!palettes || !hub || m_observers.count(palettes))
        return;
    auto observer = std::make_unique<PaletteSceneObserver>(*palettes);
    hub->AddObserver(observer.get());
    m_observers.emplace(palettes, std::move(observer));
}

void AS_PaletteProjectLink::RemoveSceneObserver(CM_PaletteList* palettes)
{
    const auto it = m_observers.find(palettes);
    if (it == m_observers.end())
        return;
    // Before the erase, which destroys the observer.
    if (AS_DopeSheetNotifProxy* hub = m_project.GetDopeSheetNotifProxy())
        hub->RemoveObserver(it->second.get());
    m_observers.erase(it);
}

void AS_PaletteProjectLink::RestoreScene(const AS_DopeSheetId& scene)
{
    m_project.SetCurrentDopeSheet(scene);
}
