/*
 * Runs changes to the project's scene list, each as a command whose Execute makes the change,
 * announces it and returns a new command that reverses it. Add and delete are each other's
 * reverse: delete snapshots the scene into an add command, and add rebuilds the scene from that
 * snapshot and returns a delete. The other three return their own kind with the old values. Scenes
 * are looked up by id at each run, except for reordering, which goes by position, so undo and redo
 * must run in strict order.
 */
#include "DC_SceneCommands.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "VS_RGBA.h"

#include <algorithm>
#include <memory>

namespace {

using Kind = AS_DopeSheetUpdateData::enNotifKind;

// The project is used unchecked, so callers must have ruled out null; a project without a hub is
// simply not announced to.
void AnnounceScene(CAnimationSetObj* project, AS_DopeSheetObserverInterface* sender, Kind kind,
                   CDopeSheetObj& scene)
{
    if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
        hub->NotifyDopeSheet(sender, kind, scene);
}

// The live scene of that id; deleted scenes and media scenes do not count.
CDopeSheetObj* ProjectScene(CAnimationSetObj* project, const AS_DopeSheetId& id)
{
    if (!project)
        return nullptr;
    const auto& scenes = project->GetDopeSheetMap();
    const auto it = scenes.find(id);
    // Deleted scenes can stay in the map with their flag set, so finding the id is not enough.
    if (it == scenes.end() || it->second.deleted)
        return nullptr;
    return it->second.scene.get();
}

// Red goes in the lowest byte and alpha is left out: r 0x11, g 0x22, b 0x33 give 0x332211, the
// layout DC_ChangeSceneProperties takes.
unsigned long PackedColour(const VS_RGBA& colour)
{
    return static_cast<unsigned long>(colour.r) | static_cast<unsigned long>(colour.g) << 8 |
           static_cast<unsigned long>(colour.b) << 16;
}

} // namespace

DC_AddSceneCommand::DC_AddSceneCommand(CAnimationSetObj* project, unsigned int position, CDopeSheetObj* scene,
                                       AS_DopeSheetObserverInterface* sender)
    : UT_StreamCommand(scene ? scene->GetDopeSheetId() : AS_DopeSheetId(),
                       project ? project->GetMainPaletteList() : nullptr),
      m_project(project), m_position(position), m_sender(sender)
{
    // A failure to stream must not escape the constructor. DC_DeleteSceneCommand checks the
    // snapshot's length afterwards and refuses to delete when it is empty.
    try {
        if (scene)
            StreamIn(scene);
    } catch (...) {
        // An empty snapshot: running the command adds nothing.
    }
}

UT_Command* DC_AddSceneCommand::Execute()
{
    if (!m_project)
        return nullptr;
    std::unique_ptr<CDopeSheetObj> scene;
    try {
        std::unique_ptr<CPersistentObjBase> object(StreamOut());
        // Ownership moves only once the cast has succeeded; an object of another type stays with
        // the first pointer and is deleted there.
        if (auto* read = dynamic_cast<CDopeSheetObj*>(object.get())) {
            object.release();
            scene.reset(read);
        }
    } catch (...) {
        return nullptr;
    }
    // Adding over a live scene of the same id would destroy it.
    if (!scene || ProjectScene(m_project, scene->GetDopeSheetId()))
        return nullptr;
    scene->AddDefaultCamera(m_project->GetCameraWidth(), m_project->GetCameraHeight());
    // The raw pointer is kept because release() hands the scene to the project, while the
    // announcement and the reverse still need it.
    CDopeSheetObj* added = scene.get();
    // Clamping before the cast keeps a huge unsigned position from turning negative: 4294967295
    // becomes 1000000, which is past the end.
    m_project->AddDopeSheet(scene.release(), static_cast<int>(std::min(m_position, kLast)));
    AnnounceScene(m_project, m_sender, AS_DopeSheetUpdateData::eDopeSheetAdded, *added);
    // The reverse carries no sender, so undoing is announced without leaving anyone out.
    return new DC_DeleteSceneCommand(m_project, added->GetDopeSheetId(), true, nullptr);
}

DC_DeleteSceneCommand::DC_DeleteSceneCommand(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                             bool deleteFlag, AS_DopeSheetObserverInterface* sender)
    : UT_StreamCommand(scene, nullptr), m_project(project), m_scene(scene), m_deleteFlag(deleteFlag),
      m_sender(sender)
{
}

UT_Command* DC_DeleteSceneCommand::Execute()
{
    CDopeSheetObj* scene = ProjectScene(m_project, m_scene);
    // The position is taken while the scene is still in the order, because the reverse needs it to
    // put the scene back in the same place.
    const unsigned int position = scene ? m_project->GetDopeSheetPos(m_scene) : 0;
    // A project keeps at least one scene to work in.
    if (!scene || position >= m_project->GetDopeSheetOrder().size() ||
        m_project->GetDopeSheetOrder().size() < 2)
        return nullptr;
    // Built before the deletion, since its constructor streams the live scene.
    auto reverse = std::make_unique<DC_AddSceneCommand>(m_project, position, scene, nullptr);
    if (reverse->GetSnapshot().GetLength() == 0)
        return nullptr; // nothing to bring it back from
    // Sent while the scene is still in the project, so observers can let go of it.
    AnnounceScene(m_project, m_sender, AS_DopeSheetUpdateData::eDopeSheetAboutToBeDeleted, *scene);
    m_project->DeleteDopeSheet(m_scene, m_deleteFlag);
    AnnounceScene(m_project, nullptr, AS_DopeSheetUpdateData::eDopeSheetDeleted, *scene);
    return reverse.release();
}

DC_ReorderScene::DC_ReorderScene(CAnimationSetObj* project, unsigned int from, unsigned int to,
                                 AS_DopeSheetObserverInterface* sender)
    : m_project(project), m_from(from), m_to(to), m_sender(sender)
{
}

// The target counts positions before the move, so a scene moving towards the end lands at to - 1,
// one moving towards the start at to. The reverse starts from that landing place.
UT_Command* DC_ReorderScene::Execute()
{
    if (!m_project)
        return nullptr;
    const auto& order = m_project->GetDopeSheetOrder();
    if (m_from >= order.size() || m_to > order.size())
        return nullptr;
    // Fetched before the move, because order refers to the project's own list and m_from may name
    // another scene afterwards.
    CDopeSheetObj* scene = order[m_from];
    m_project->ReorderDopeSheet(m_from, m_to);
    AnnounceScene(m_project, m_sender, AS_DopeSheetUpdateData::eDopeSheetMoved, *scene);
    // From 3 to 1 the scene lands at 1, and the reverse moves it before position 4, back to 3.
    // With from and to both 2 the reverse is 2 to 3, which also leaves it in place.
    if (m_from >= m_to)
        return new DC_ReorderScene(m_project, m_to, m_from + 1, nullptr);
    // From 1 to 3 the scene lands at 2, and the reverse moves it from 2 to before 1.
    return new DC_ReorderScene(m_project, m_to - 1, m_from, nullptr);
}

DC_ToggleSceneVisibility::DC_ToggleSceneVisibility(CAnimationSetObj* project, const AS_DopeSheetId& scene)
    : m_project(project), m_scene(scene)
{
}

// Toggling is its own reverse, so the returned command needs no stored state.
UT_Command* DC_ToggleSceneVisibility::Execute()
{
    CDopeSheetObj* scene = ProjectScene(m_project, m_scene);
    if (!scene)
        return nullptr;
    scene->SetVisible(!scene->IsVisible());
    AnnounceScene(m_project, nullptr, AS_DopeSheetUpdateData::eDopeSheetVisibilityToggled, *scene);
    return new DC_ToggleSceneVisibility(m_project, m_scene);
}

DC_ChangeSceneProperties::DC_ChangeSceneProperties(CAnimationSetObj* project, const AS_DopeSheetId& scene,
                                                   const UT_String& name, const unsigned long& colour)
    : m_project(project), m_scene(scene), m_name(name), m_colour(colour & 0xFFFFFF)
{
}

UT_Command* DC_ChangeSceneProperties::Execute()
{
    CDopeSheetObj* scene = ProjectScene(m_project, m_scene);
    if (!scene)
        return nullptr;
    // Reads the name and colour before they are overwritten below.
    auto* reverse = new DC_ChangeSceneProperties(m_project, m_scene, scene->GetName(),
                                                 PackedColour(scene->GetBackgroundColor()));
    scene->Rename(m_name);
    scene->SetBackgroundColor(VS_RGBA(m_colour));
    AnnounceScene(m_project, nullptr, AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged, *scene);
    return reverse;
}
