#include "DC_CreateLevelCommand.h"

#include "AS_BitmapLevelObj.h"
#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_SwitchLevelCommand.h"
#include "FX_Base.h"
#include "FX_Factory.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

namespace {

void ShowCantCreate()
{
    UT_ErrorMessage(UT_LoadString(UT_String("IDS_DC_CANT_CREATE_LEVEL_WITH_NAME"), "DC_Strings"));
}

AS_DopeSheetLevelObj* Build(CDopeSheetObj& scene, const UT_String& name, DopeSheetLevelId id,
                            AS_DopeSheetLevelType type, int duration)
{
    switch (type) {
    case AS_VECTOR_LEVEL:
        return AS_VectorGraphicLevelObj::BuildLevel(name, id);
    case AS_BITMAP_LEVEL:
        return AS_BitmapLevelObj::BuildLevel(name, id);
    case AS_SOUND_LEVEL:
        return AS_SoundLevel::BuildLevel(name, id);
    case AS_PEG_LEVEL:
        return AS_PegLevelObj::BuildPeg(name, id, duration);
    case AS_CAMERA_LEVEL: {
        // A scene without a camera of its own takes the project's size.
        const auto* camera = dynamic_cast<const AS_CameraLevelObj*>(scene.GetDefaultCamera());
        const CAnimationSetObj* project = CAnimationSetObj::s_pAS;
        const int width = camera    ? static_cast<int>(camera->GetWidth())
                          : project ? project->GetCameraWidth()
                                    : 0;
        const int height = camera    ? static_cast<int>(camera->GetHeight())
                           : project ? project->GetCameraHeight()
                                     : 0;
        if (width <= 0 || height <= 0)
            return nullptr;
        return AS_CameraLevelObj::BuildCamera(name, id, duration, width, height);
    }
    case AS_MEDIA_LINK_LEVEL:
        return AS_MediaLinkLevelObj::BuildLevel(name, id);
    default:
        return nullptr;
    }
}

// The program's position goes to frame 0 of the element when it shows in the group.
void PlaceProgramAt(CDopeSheetObj& scene, const DopeSheetLevelId& id, AS_COVisIdx::eVisGroup group)
{
    const AS_SPCompositionOrder* order = scene.GetSPCompositionOrder();
    if (!order || AS_GlobalCellIteratorObservable.GetDopeSheet() != &scene)
        return;
    const AS_COVisIdx column = order->GetVisIdxFromLevelId(group, id);
    if (column.index < 0)
        return;
    AS_GlobalCellIteratorObservable.SetSelection(0, column, 0, column);
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, column);
}

} // namespace

AS_DopeSheetLevelObj* DC_CreateLevel(CDopeSheetObj* scene, unsigned count, const UT_String& name,
                                     const AS_DopeSheetLevelType& type, int duration,
                                     std::vector<DopeSheetLevelId>& ids,
                                     std::vector<AS_CommonLevelId>& sharedIds)
{
    if (!scene)
        return nullptr;
    ids.reserve(ids.size() + count);
    sharedIds.reserve(sharedIds.size() + count);
    AS_DopeSheetLevelObj* first = nullptr;
    for (unsigned n = 0; n < count; ++n) {
        const UT_String unique = scene->UniqLevelName(name);
        if (unique.empty()) {
            ShowCantCreate();
            return nullptr;
        }
        const DopeSheetLevelId id = scene->GetNextLevelId();
        if (static_cast<int>(type) > AS_MEDIA_LINK_LEVEL)
            return nullptr;
        AS_DopeSheetLevelObj* element = Build(*scene, unique, id, type, duration);
        if (!element)
            return nullptr;
        ids.push_back(element->GetLevelId());
        sharedIds.push_back(element->GetCommonLevelId());
        scene->AddLevel(element);
        if (type == AS_PEG_LEVEL)
            if (AS_SPCompositionOrder* order = scene->GetSPCompositionOrder())
                order->SetSceneVisible(order->GetIdxFromLevelId(id), false);
        if (!first)
            first = element;
    }
    return first;
}

bool DC_CloneLevel(CDopeSheetObj* scene, const DopeSheetLevelId& source, DopeSheetLevelId& clone,
                   bool copyData)
{
    clone = scene ? scene->CloneLevel(source, DopeSheetLevelId(-1), copyData) : DopeSheetLevelId(-1);
    return clone != DopeSheetLevelId(-1);
}

DC_CreateLevelCommand::DC_CreateLevelCommand(CAnimationSetObj* project, bool notify, unsigned count,
                                             const UT_String& name, const AS_DopeSheetLevelType& type,
                                             const AS_COVisIdx& column, int duration,
                                             const AS_DopeSheetId& scene, bool placement)
    : DC_Command(project, notify, scene), m_count(count), m_name(name), m_type(type), m_column(column),
      m_duration(duration), m_placement(placement)
{
}

UT_Command* DC_CreateLevelCommand::Execute()
{
    return Create(false);
}

UT_Command* DC_CreateLevelCommand::GetReverseCommand(const std::vector<DopeSheetLevelId>& created)
{
    if (!m_project)
        return nullptr;
    return new DC_RemoveLevelCommand(m_project, m_notify, GetSceneId(), created);
}

UT_Command* DC_CreateLevelCommand::Create(bool reparent)
{
    CDopeSheetObj* scene = GetScene();
    AS_SPCompositionOrder* order = scene ? scene->GetSPCompositionOrder() : nullptr;
    if (!order)
        return nullptr;
    const DopeSheetLevelId target =
        order->checkVisibilityIndex(m_column) ? order->GetVisibleLevelId(m_column) : DopeSheetLevelId(-1);
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> sharedIds;
    DC_CreateLevel(scene, m_count, m_name, m_type, m_duration, ids, sharedIds);
    // Elements made before a failure are there: they get their removal.
    if (ids.empty())
        return nullptr;
    UT_Command* reverse = GetReverseCommand(ids);

    const AS_COVisIdx::eVisGroup group = m_column.group;
    if (m_type == AS_SOUND_LEVEL) {
        PlaceProgramAt(*scene, ids.front(), group);
    } else if (target != DopeSheetLevelId(-1)) {
        const int parent = order->GetParentIdx(target);
        if (parent >= 0)
            for (const DopeSheetLevelId& id : ids)
                order->ChangeParent(order->GetIdxFromLevelId(id), order->GetParentIdx(target));
        for (const DopeSheetLevelId& id : ids) {
            const AS_COVisIdx at = order->GetVisIdxFromLevelId(group, id);
            const AS_COVisIdx targetAt = order->GetVisIdxFromLevelId(group, target);
            if (at.index >= 0 && targetAt.index >= 0)
                order->ReorderVisibleLevel(at, targetAt.index, m_placement);
        }
        if (reparent && m_count == 1) {
            const AS_COVisIdx targetAt = order->GetVisIdxFromLevelId(group, target);
            const AS_COVisIdx created = order->GetVisIdxFromLevelId(group, ids.front());
            if (targetAt.index >= 0 && created.index >= 0)
                order->ChangeVisibleParent(targetAt, created);
        }
    }
    if (AS_DopeSheetNotifProxy* hub = Announcer()) {
        PlaceProgramAt(*scene, ids.front(), group);
        hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelCreated, *scene, ids, sharedIds);
    }
    return reverse;
}

DC_CreateLevelReparentCommand::DC_CreateLevelReparentCommand(
    CAnimationSetObj* project, bool notify, const UT_String& name, const AS_DopeSheetLevelType& type,
    const AS_COVisIdx& column, int duration, const AS_CellIterator& iterator, const AS_DopeSheetId& scene)
    : DC_CreateLevelCommand(project, notify, 1, name, type, column, duration, scene, true),
      m_iterator(iterator)
{
}

UT_Command* DC_CreateLevelReparentCommand::Execute()
{
    return Create(true);
}

UT_Command* DC_CreateLevelReparentCommand::GetReverseCommand(const std::vector<DopeSheetLevelId>& created)
{
    UT_Command* removal = DC_CreateLevelCommand::GetReverseCommand(created);
    if (!removal)
        return nullptr;
    InitCellIterator(m_iterator);
    auto* group = new UT_ComplexCommand;
    // Members run last first: the order goes back, then the elements go.
    group->AddCommand(removal);
    group->AddCommand(new DC_ReSwitchLevelCommand(m_project, m_notify, m_iterator, GetSceneId()));
    return group;
}

DC_CreateEffectCommand::DC_CreateEffectCommand(CAnimationSetObj* project, bool notify, const UT_String& name,
                                               int count, int effectType, AS_COVisIdx column,
                                               const AS_DopeSheetId& scene)
    : DC_Command(project, notify, scene), m_name(name), m_effectType(effectType), m_column(column),
      m_count(count)
{
}

UT_Command* DC_CreateEffectCommand::Execute()
{
    CDopeSheetObj* scene = GetScene();
    if (!scene)
        return nullptr;
    std::vector<DopeSheetLevelId> ids;
    std::vector<AS_CommonLevelId> sharedIds;
    const auto add = [&](AS_DopeSheetLevelObj* element) {
        ids.push_back(element->GetLevelId());
        sharedIds.push_back(element->GetCommonLevelId());
        scene->AddLevel(element);
    };
    for (int n = 0; n < m_count; ++n) {
        const UT_String unique = scene->UniqLevelName(m_name);
        if (unique.empty()) {
            ShowCantCreate();
            break;
        }
        FX_Base* effect =
            FX_Factory::GetInstance().BuildEffect(static_cast<FX_Factory::FXType>(m_effectType));
        if (!effect)
            break;
        const std::vector<UT_String> parameters = effect->GetParamList();
        AS_EffectLevel* element = AS_EffectLevel::BuildLevel(unique, scene->GetNextLevelId(), effect);
        if (!element)
            break;
        add(element);
        for (const UT_String& parameter : parameters) {
            AS_ParamGroupLevel* group = AS_ParamGroupLevel::BuildLevel(parameter, scene->GetNextLevelId());
            if (!group)
                continue;
            add(group);
            if (AS_SPCompositionOrder* order = scene->GetSPCompositionOrder()) {
                const int index = order->GetIdxFromLevelId(group->GetLevelId());
                order->SetSceneVisible(index, true);
                order->ChangeParent(index, order->GetIdxFromLevelId(element->GetLevelId()));
            }
        }
    }
    // What was made before a failure keeps its removal.
    if (ids.empty() || !m_project)
        return nullptr;
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelCreated, *scene, ids, sharedIds);
    return new DC_RemoveLevelCommand(m_project, m_notify, GetSceneId(), ids);
}

DC_CloneLevelCommand::DC_CloneLevelCommand(CAnimationSetObj* project, bool notify,
                                           const AS_CellIterator& iterator, const AS_DopeSheetId& scene,
                                           const DopeSheetLevelId& source)
    : DC_IteratorCommand(project, notify, iterator, scene), m_source(source)
{
}

UT_Command* DC_CloneLevelCommand::Execute()
{
    return Make(false);
}

UT_Command* DC_CloneLevelCommand::Make(bool duplicate)
{
    CDopeSheetObj* scene = GetScene();
    if (!scene)
        return nullptr;
    const DopeSheetLevelId made = duplicate ? scene->DuplicateLevel(m_source, DopeSheetLevelId(-1), true)
                                            : scene->CloneLevel(m_source, DopeSheetLevelId(-1), true);
    if (made == DopeSheetLevelId(-1))
        return nullptr;
    if (AS_DopeSheetNotifProxy* hub = Announcer()) {
        std::vector<AS_CommonLevelId> shared;
        if (duplicate)
            if (const AS_DopeSheetLevelObj* element = DC_FindLevel(*scene, made))
                shared.push_back(element->GetCommonLevelId());
        hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded, *scene, {made}, shared);
    }
    return new DC_RemoveLevelCommand(m_project, m_notify, GetSceneId(), {made});
}
