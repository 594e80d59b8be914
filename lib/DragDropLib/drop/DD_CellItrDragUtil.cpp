/*
 * Carries out the drop of a dragged payload into a scene, into existing elements or into ones it
 * makes, and builds the command that takes the drop back. Both paths first check that the frames
 * fit, then fill a list of LevelInfo whose entry i belongs to dragged element i, and DropSequences
 * walks that list to put properties and cells in. For existing elements the reverse command is
 * prepared before the cells change and completed with the drawings afterwards; for new ones,
 * removing the elements is enough. Damaged data shows up as DB_Exception inside the helpers, which
 * turn it into false or null; the two drop methods run the reverse command, if there is one, and
 * throw again.
 */
#include "DD_CellItrDragUtil.h"

#include "AS_BitmapLevelObj.h"
#include "AS_CellIterator.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_RegisterObjList.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragDataStore.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropMode.h"
#include "DD_DropUndoLink.h"
#include "DD_SharedCellsBankList.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

// Property records carry the shared-data id from this version on; older
// ones hold another text there.
constexpr int kFirstVersionWithCommonId = 41;

// The store of a dragged element's property record, or null.
CPersistentStore* PropertyStore(const DD_DragLevel* dragLevel)
{
    // A dynamic_cast of null gives null, so a missing level, missing properties and properties of
    // another class all end as "no record".
    auto* data = dragLevel ? dynamic_cast<DD_DragDataStore*>(dragLevel->GetProperties()) : nullptr;
    return data ? &data->GetStore() : nullptr;
}

// Reads the head of a property record from its start: id, name, shared data.
void ReadPropertyHead(CPersistentStore& store, UT_String& name, AS_CommonLevelId& commonId)
{
    // The record is read more than once in a drop, first for the ids and later by DropSequences,
    // so each read has to start by rewinding. Afterwards the store stands just behind the head.
    store.Rewind();
    DopeSheetLevelId id;
    store >> id >> name;
    if (store.GetFileVersion() >= kFirstVersionWithCommonId) {
        store >> commonId;
    } else {
        // The text is read only to move past it. The element's own id then serves as the
        // shared-data id.
        UT_String older;
        store >> older;
        commonId = AS_CommonLevelId(id.GetValue());
    }
}

int ClampFrame(long long frame)
{
    // Callers add in long long and narrow here, so a sum past the int range sticks at the limit
    // instead of wrapping: 2147483647 + 10 - 1 becomes 2147483647.
    return int(std::clamp<long long>(frame, INT_MIN, INT_MAX));
}

} // namespace

// False means no record or an unreadable one. An error can come after the name was read, so on
// false the two outputs may be partly filled. The callers here ignore the result and go on with
// what they have.
bool DD_CellItrDragUtil::ExtractProperty(DD_DragLevel* dragLevel, UT_String& name, AS_CommonLevelId& commonId)
{
    CPersistentStore* store = PropertyStore(dragLevel);
    if (!store)
        return false;
    try {
        ReadPropertyHead(*store, name, commonId);
    } catch (const DB_Exception&) {
        return false;
    }
    return true;
}

// Makes an element that is not yet in the scene; the caller owns it until AddLevel takes it. Null
// comes back for a null descriptor, for a kind not listed here, and when taking the id or building
// throws DB_Exception.
AS_DopeSheetLevelObj* DD_CellItrDragUtil::CreateLevel(const DD_DragLevelDescriptor* descriptor,
                                                      CDopeSheetObj& scene, const UT_String& name)
{
    if (!descriptor)
        return nullptr;
    // The id is taken only for a kind that makes an element.
    auto build = [&](auto make) -> AS_DopeSheetLevelObj* {
        // The id is requested inside the try, so a failure to get one ends as null just like a
        // failed build.
        try {
            return make(scene.GetNextLevelId());
        } catch (const DB_Exception&) {
            return nullptr;
        }
    };
    if (descriptor->IsKindOf(*DD_DragVectorLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_VectorGraphicLevelObj::BuildLevel(name, id); });
    if (descriptor->IsKindOf(*DD_DragBitmapLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_BitmapLevelObj::BuildLevel(name, id); });
    if (descriptor->IsKindOf(*DD_DragMediaLinkLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_MediaLinkLevelObj::BuildLevel(name, id); });
    if (descriptor->IsKindOf(*DD_DragSoundLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_SoundLevel::BuildLevel(name, id); });
    if (descriptor->IsKindOf(*DD_DragPegLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_PegLevelObj::BuildLevel(name, id); });
    // The effect object itself comes with the dropped properties.
    if (descriptor->IsKindOf(*DD_DragEffectLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_EffectLevel::BuildLevel(name, id, nullptr); });
    if (descriptor->IsKindOf(*DD_DragParamGroupLevelDescriptor::s_pObjectType))
        return build([&](DopeSheetLevelId id) { return AS_ParamGroupLevel::BuildLevel(name, id); });
    return nullptr;
}

// Fills infos with one entry per dragged element. On false from the branch for new elements, infos
// still lists those already added, which DropIntoNewElements needs for its undo.
bool DD_CellItrDragUtil::BuildLevel(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors,
                                    CDopeSheetObj& scene, AS_SPCompositionOrder& order, bool createNew,
                                    AS_COVisIdx at, bool asChild, std::vector<LevelInfo>& infos)
{
    infos.clear();
    if (!levels || !descriptors)
        return false;
    if (createNew)
        return BuildNewLevels(*levels, *descriptors, scene, order, at, asChild, infos);
    // Dragged element i goes to the visible position at.index + i: dropped at 3, the third one (i
    // = 2) lands on position 5. One without a target still gets an entry, because DropSequences
    // uses the same index for infos and payload.
    for (unsigned int i = 0; i < levels->CountLevel(); ++i) {
        LevelInfo info;
        UT_String name;
        // The name is not used here. What counts is sourceCommon, which DropSequences compares
        // with the target's commonId to see whether both share their drawings.
        ExtractProperty(levels->GetLevel(i), name, info.sourceCommon);
        // Each target takes its own dragged element's visibility once the
        // cells are in (DropIntoElements), as an undoable step.
        if (at.index >= 0)
            if (const AS_DopeSheetLevelObj* target =
                    order.GetLevelVisiblePtr(AS_COVisIdx(at.group, at.index + int(i)))) {
                info.levelId = target->GetLevelId();
                info.commonId = target->GetCommonLevelId();
            }
        infos.push_back(info);
    }
    return true;
}

// Adds the elements one by one in payload order, each with its parent, place and visibility
// settled before the next. It stops with false at the first one that cannot be made, leaving the
// earlier ones in the scene and in infos.
bool DD_CellItrDragUtil::BuildNewLevels(DD_DragLevelList& levels, DD_DragLevelDescriptorList& descriptors,
                                        CDopeSheetObj& scene, AS_SPCompositionOrder& order, AS_COVisIdx at,
                                        bool asChild, std::vector<LevelInfo>& infos)
{
    using Vis = AS_COVisIdx;
    // Where the first new element goes, as a timeline position.
    int index = at.index;
    if (at.group == Vis::eDopeSheet && index >= 0) {
        // With depths 1, 2, 2, 1, a drop on position 2 steps back over both children to position
        // 0, so the new elements do not split a parent from its children.
        if (index < order.GetVisibleSize(Vis::eDopeSheet)) {
            // Onto a child: in front of its top-level element.
            while (index > 0 && order.GetLevelDepth(order.GetIdxFromVisIdx(Vis::eDopeSheet, index)) >= 2)
                --index;
        } else {
            index = order.GetVisibleSize(Vis::eDopeSheet);
        }
    }
    // -1 stands for no parent: the new elements of depth 1 are then not moved under anything.
    DopeSheetLevelId parent = -1;
    if (index < 0) {
        // A negative position means no particular place, so the new elements go behind the last
        // one of the timeline.
        index = order.GetVisibleSize(Vis::eTimeline);
    } else if (asChild) {
        // The element dropped on becomes the parent, and the first child is placed directly after
        // it.
        parent = order.GetVisibleLevelId(at.group, index);
        ++index;
    } else if (index < order.GetVisibleSize(Vis::eTimeline)) {
        // A sibling of the element it is dropped on.
        const int there = order.GetIdxFromVisIdx(Vis::eTimeline, index);
        // A top-level element has no parent node, so parent stays -1 and the new element is
        // top-level too.
        const int parentNode = there < 0 ? -1 : order.GetParentIdx(there);
        if (parentNode >= 0)
            parent = order.GetLevelId(parentNode);
    }
    // parents[d]: the element new ones of depth d + 1 go under.
    std::vector<DopeSheetLevelId> parents{parent};
    // Names as they stand in the payload, index for index with infos. They are kept apart from the
    // scene names, which may be made unique below, since a repeated payload name is what marks a
    // clone.
    std::vector<UT_String> names;
    for (unsigned int i = 0; i < levels.CountLevel(); ++i) {
        const DD_DragLevelDescriptor* descriptor = descriptors.GetLevelDescriptor(i);
        if (!descriptor)
            return false;
        LevelInfo info;
        UT_String name;
        ExtractProperty(levels.GetLevel(i), name, info.sourceCommon);
        // Held by a unique_ptr so that the early returns below do not leak it; release() hands it
        // over to AddLevel.
        std::unique_ptr<AS_DopeSheetLevelObj> made(CreateLevel(descriptor, scene, name));
        if (!made)
            return false;
        if (scene.CheckLevelName(name))
            made->SetLevelName(scene.UniqLevelName(name));
        // Read now, because made is empty after either branch below.
        DopeSheetLevelId id = made->GetLevelId();
        // Elements dragged as clones of one another stay clones.
        const auto earlier = std::find(names.begin(), names.end(), name);
        // With payload names A, B, A the third finds index 0 and is cloned from infos[0], under
        // the id already taken for it; the separately built element is dropped first. Groups of
        // type AS_PARAM_GROUP_LEVEL are added as elements of their own even when a name repeats.
        if (earlier != names.end() && made->GetLevelType() != AS_PARAM_GROUP_LEVEL) {
            made.reset();
            id = scene.CloneLevel(infos[std::size_t(earlier - names.begin())].levelId, id, false);
            if (id == DopeSheetLevelId(-1))
                return false;
        } else if (!scene.AddLevel(made.release())) {
            return false;
        }
        const AS_DopeSheetLevelObj* element = scene.GetLevelPtr(id);
        info.levelId = id;
        info.commonId = element ? element->GetCommonLevelId() : AS_CommonLevelId(-1);
        infos.push_back(info);
        names.push_back(name);

        // Depth 1 looks up parents[0], the parent found from the drop position; depth 2 looks up
        // parents[1], the latest new element of depth 1. For depths 1, 2, 1, 2 the fourth
        // therefore goes under the third. Where no parent is known for a depth, the element is not
        // moved under another.
        const int depth = std::max(1, descriptor->GetDepth());
        if (std::size_t(depth - 1) < parents.size() && parents[std::size_t(depth - 1)] != -1)
            order.ChangeParent(order.GetIdxFromLevelId(id),
                               order.GetIdxFromLevelId(parents[std::size_t(depth - 1)]));
        // Asked for again by id, since a node index is a position in the order and ChangeParent
        // may just have changed it. The same holds after ReorderLevel below.
        const int node = order.GetIdxFromLevelId(id);
        const int there = order.GetIdxFromVisIdx(Vis::eTimeline, index);
        if (there >= 0 && there != node)
            order.ReorderLevel(node, there, there < node);
        else if (there < 0 && order.GetSize() > 0 && node != order.GetSize() - 1)
            order.ReorderLevel(node, order.GetSize() - 1, false); // the end
        order.SetSceneVisible(order.GetIdxFromLevelId(id), descriptor->IsVisible());
        ++index;
        // Growing fills skipped depths with -1, and the vector does not shrink. A first element of
        // depth 3 gives four entries with parents[1] and parents[2] at -1, which the test above
        // reads as no parent.
        parents.resize(std::max(parents.size(), std::size_t(depth) + 1), DopeSheetLevelId(-1));
        parents[std::size_t(depth)] = id;
    }
    return true;
}

// Widens the box first .. last to take in one more sequence. first.frame of -1 means the box is
// still empty, so callers must set it before the first call. Frames 10 to 14 at index 3 followed
// by 4 to 8 at index 5 give frames 4 to 14 over indexes 3 to 5.
void DD_CellItrDragUtil::SelectSequence(AS_COVisIdx at, long frame, long length, CSelection& first,
                                        CSelection& last)
{
    if (at.index < 0)
        return;
    // The last frame is inclusive, hence the - 1: frame 10 with length 5 ends at 14.
    const int lastFrame = ClampFrame((long long)frame + length - 1);
    if (first.frame == -1) {
        first = CSelection(ClampFrame(frame), at);
        last = CSelection(lastFrame, at);
        return;
    }
    first.frame = std::min(first.frame, ClampFrame(frame));
    first.index = std::min(first.index, at.index);
    last.index = std::max(last.index, at.index);
    last.frame = std::max(last.frame, lastFrame);
}

void DD_CellItrDragUtil::DropLevelSequences(const DD_DragLevelDescriptor& descriptor,
                                            const DD_DragLevel& dragLevel, DD_SharedCellsBankList& banks,
                                            AS_DopeSheetLevelObj& target, int frame,
                                            const DD_DropMode& options, CSelection& first, CSelection& last,
                                            AS_SPCompositionOrder& order, int left,
                                            DB_RegisterObjList& registered, bool levelFlag,
                                            const AS_DopeSheetId& scene)
{
    // Negative when the target is not visible in the timeline. Its cells are still dropped;
    // SelectSequence merely leaves it out of the box.
    const AS_COVisIdx at = order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, target.GetLevelId());
    for (unsigned int s = 0; s < descriptor.CountSequences(); ++s) {
        long start = 0;
        long length = 0;
        descriptor.GetSequence(s, start, length);
        // Moves the sequence so that the left edge of the whole drag falls on the drop frame. With
        // frame 20, left 5 and start 8 it lands on 23, keeping its distance of 3 from the edge.
        const long long dropAt = (long long)frame - left + start;
        if (dropAt < INT_MIN || dropAt > INT_MAX)
            continue;
        if (CPersistentObjBase* sequence = dragLevel.GetSequence(s))
            target.DropSequence(long(dropAt), length, *sequence, options, banks, registered, levelFlag,
                                scene);
        // The range counts towards the selection even when the payload holds no sequence object
        // for it.
        SelectSequence(at, long(dropAt), length, first, last);
    }
}

// Puts properties and then cells into each target. False means missing lists or a DB_Exception
// partway, when earlier elements may already be changed; undoing that is left to the caller. An
// entry whose target, level or descriptor is missing is skipped without failing the drop.
bool DD_CellItrDragUtil::DropSequences(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors,
                                       const DD_DropMode& options, CDopeSheetObj& scene,
                                       AS_SPCompositionOrder& order, int frame, std::vector<LevelInfo>& infos,
                                       bool takeName, bool levelFlag, CSelection& first, CSelection& last,
                                       DD_SharedCellsBankList& banks)
{
    if (!levels || !descriptors)
        return false;
    // One list for the whole drop, as with banks, so that all elements work with the same
    // registered objects.
    DB_RegisterObjList registered;
    long top = 0, left = 0, bottom = 0, right = 0;
    // Only left is used below. It is the same for all elements, which keeps their sequences
    // aligned with one another.
    descriptors->GetDragRectangle(top, left, bottom, right);
    try {
        for (std::size_t i = 0; i < infos.size(); ++i) {
            AS_DopeSheetLevelObj* target =
                infos[i].levelId == -1 ? nullptr : scene.GetLevelPtr(infos[i].levelId);
            DD_DragLevel* dragLevel = levels->GetLevel(unsigned(i));
            const DD_DragLevelDescriptor* descriptor = descriptors->GetLevelDescriptor(unsigned(i));
            if (!target || !dragLevel || !descriptor)
                continue;
            if (CPersistentStore* store = PropertyStore(dragLevel)) {
                UT_String name;
                AS_CommonLevelId common;
                ReadPropertyHead(*store, name, common);
                target->DropProperties(*store, takeName);
            }
            // A copy for each element, so that a drawing mode decided for one does not carry over
            // to the next.
            DD_DropMode mode = options;
            mode.m_velocity = true;
            // Decided by whether source and target share their drawings. Within one scene, a drag
            // from shared id 7 onto a clone with id 7 gives kReplaceSameName; onto an element with
            // id 9, or from another scene, it gives kNewDrawings.
            if (mode.m_drawingMode == DD_DropMode::kDecidePerElement)
                mode.m_drawingMode = levels->GetSceneId() == scene.GetDopeSheetId() &&
                                             infos[i].commonId == infos[i].sourceCommon
                                         ? DD_DropMode::kReplaceSameName
                                         : DD_DropMode::kNewDrawings;
            DropLevelSequences(*descriptor, *dragLevel, banks, *target, frame, mode, first, last, order,
                               int(left), registered, levelFlag, scene.GetDopeSheetId());
        }
    } catch (const DB_Exception&) {
        return false;
    }
    return true;
}

// Adjusts the cells ahead of the drop frame and collects the commands for it. It has to run before
// the cells are dropped, because it goes by each target's last frame as it was until then. Null
// means there was nothing to do, which includes having no undo link installed.
std::unique_ptr<UT_ComplexCommand> DD_CellItrDragUtil::ExtendExposure(const DD_DropMode& options,
                                                                      const std::vector<LevelInfo>& infos,
                                                                      int frame, CDopeSheetObj& scene,
                                                                      AS_SPCompositionOrder& order,
                                                                      CAnimationSetObj* project, bool notify)
{
    DD_DropUndoLink* link = UT_Link<DD_DropUndoLink>::Get();
    if (!link || !options.m_drawingTiming || !options.m_autoExtendExposure ||
        options.m_pasteMode == DD_DropMode::kReflectedInsert || frame < 1)
        return nullptr;
    auto steps = std::make_unique<UT_ComplexCommand>();
    for (const LevelInfo& info : infos) {
        AS_DopeSheetLevelObj* target = info.levelId == -1 ? nullptr : scene.GetLevelPtr(info.levelId);
        const AS_COVisIdx at =
            target ? order.GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, target->GetLevelId()) : AS_COVisIdx();
        // The cast of a null target is null as well, so entries without an element are passed over
        // here.
        if (!dynamic_cast<AS_NamedCellLevelInterface*>(target) || at.index < 0)
            continue;
        const long lastFrame = target->LastFrame();
        AS_CellIterator cells(&scene, &order);
        // Fills the gap up to the drop. With the last frame at 10 and a drop at 20, 20 - 1 - 10 =
        // 9 frames are added, so the exposure reaches 19.
        if (lastFrame >= 0 && lastFrame < frame - 1) {
            cells.SetSelection(int(lastFrame), at, int(lastFrame), at);
            cells.SetCurrentPos(int(lastFrame), at);
            steps->AddCommand(link->AddExposure(project, cells, frame - 1 - int(lastFrame), notify));
        } else if (lastFrame > frame - 1 && options.m_keyFrameMode &&
                   options.m_pasteMode == DD_DropMode::kOverwrite) {
            // Here the existing cells run on past the frame before the drop. The range starts at
            // that frame: for a drop at 20 and a last frame of 50 it is 19 to 50.
            cells.SetSelection(frame - 1, at, int(lastFrame), at);
            cells.SetCurrentPos(frame - 1, at);
            steps->AddCommand(link->MakeAddCells(project, cells, options, notify));
        }
    }
    // An empty command would look to the caller like a change that can be undone.
    if (steps->IsEmpty())
        return nullptr;
    return steps;
}

// Throws when a sequence has a negative start or length, the drop frame is negative, or the end
// lies beyond kDropFrameLimit. Both drop methods call it before touching the scene, so a refused
// payload leaves nothing to take back.
void DD_CellItrDragUtil::CheckExtent(const DD_DragLevelDescriptorList& descriptors, int frame)
{
    long top = 0, left = 0, bottom = 0, right = 0;
    descriptors.GetDragRectangle(top, left, bottom, right);
    for (unsigned int i = 0; i < descriptors.CountObjectDescriptor(); ++i) {
        const DD_DragLevelDescriptor* descriptor = descriptors.GetLevelDescriptor(i);
        for (unsigned int s = 0; descriptor && s < descriptor->CountSequences(); ++s) {
            long start = 0;
            long length = 0;
            descriptor->GetSequence(s, start, length);
            // The end is one past the last frame and may equal the limit. Frame 100, left 5, start
            // 8 and length 10 give 113. The sum is made in long long so that large values cannot
            // wrap round and slip under the limit.
            const long long end = (long long)frame - left + start + length;
            if (start < 0 || length < 0 || frame < 0 || end > kDropFrameLimit)
                throw DB_Exception(UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings"));
        }
    }
}

// Lists the drawings the targets hold now. It must be called before the drop, or the drawings that
// come with it would be counted as existing. Keys use the shared-data id, so clones yield the same
// keys and the set holds them once.
std::set<AS_DrawingKey> DD_CellItrDragUtil::ExistingDrawings(const std::vector<LevelInfo>& infos,
                                                             CDopeSheetObj& scene)
{
    std::set<AS_DrawingKey> existing;
    for (const LevelInfo& info : infos) {
        auto* element =
            info.levelId == -1 ? nullptr : dynamic_cast<AS_DrawingLevelObj*>(scene.GetLevelPtr(info.levelId));
        if (!element)
            continue;
        for (auto it = element->BeginDrawing(); it != element->EndDrawing(); ++it)
            existing.insert(AS_DrawingKey{
                scene.GetDopeSheetId(), DopeSheetLevelId(element->GetCommonLevelId().GetValue()), it->first});
    }
    return existing;
}

// Gives each target the visibility of its dragged element. With a link the change runs as a
// command and the answer is its reverse; without one it is made directly and the answer is null,
// as it is when nothing differs.
std::unique_ptr<UT_Command> DD_CellItrDragUtil::ShowAsDragged(const DD_DragLevelDescriptorList* descriptors,
                                                              const std::vector<LevelInfo>& infos,
                                                              CAnimationSetObj* project, CDopeSheetObj& scene,
                                                              AS_SPCompositionOrder& order,
                                                              DD_DropUndoLink* link, bool announce)
{
    std::map<DopeSheetLevelId, bool> wanted;
    for (std::size_t i = 0; descriptors && i < infos.size(); ++i) {
        const DD_DragLevelDescriptor* descriptor = descriptors->GetLevelDescriptor(unsigned(i));
        const int node = infos[i].levelId == -1 ? -1 : order.GetIdxFromLevelId(infos[i].levelId);
        if (descriptor && node >= 0 && order.IsSceneVisible(node) != descriptor->IsVisible())
            wanted[infos[i].levelId] = descriptor->IsVisible();
    }
    if (wanted.empty())
        return nullptr;
    // If the link makes no command, control falls through to the direct change below, so the
    // visibility is set either way.
    if (link)
        if (std::unique_ptr<UT_Command> step{
                link->MakeElementsVisible(project, scene.GetDopeSheetId(), wanted, announce)})
            return std::unique_ptr<UT_Command>(step->Execute());
    for (const auto& [id, visible] : wanted)
        order.SetSceneVisible(order.GetIdxFromLevelId(id), visible);
    return nullptr;
}

// Drops into elements that already exist. The order matters: check the frames, prepare the reverse
// command, note the existing drawings, extend the exposure, drop the cells, then set the
// visibility and announce. Each preparation depends on the scene as it is before the cells arrive.
std::unique_ptr<UT_Command> DD_CellItrDragUtil::DropIntoElements(
    DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors, std::vector<LevelInfo>& infos,
    const AS_COVisIdxCol& targets, CAnimationSetObj* project, CDopeSheetObj& scene,
    AS_SPCompositionOrder& order, const DD_DropMode& options, const DD_DropMode& undoOptions, int frame,
    bool levelFlag, bool makeUndo, bool announce)
{
    if (descriptors)
        CheckExtent(*descriptors, frame);
    DD_DropUndoLink* link = UT_Link<DD_DropUndoLink>::Get();
    std::unique_ptr<UT_Command> replace;
    // Declared out here because EmbedDrawingUndo needs the same selection again after the drop.
    AS_CellIterator snapshot(&scene, &order);
    if (makeUndo && link && !targets.empty() && descriptors) {
        long top = 0, left = 0, bottom = 0, right = 0;
        descriptors->GetDragRectangle(top, left, bottom, right);
        // At least one frame, then widened to the largest range any target reports, since a drop
        // can reach past the dragged width. At frame 10 a width of 8 covers 10 to 17; if one
        // target answers 12, all are covered from 10 to 21.
        long width = std::max<long>(1, right - left);
        snapshot.SetSelection(targets, frame, ClampFrame((long long)frame + width - 1));
        for (const AS_COVisIdx& index : targets)
            if (AS_DopeSheetLevelObj* target = order.GetLevelVisiblePtr(index))
                width = std::max(width, target->ComputeDropSequenceRange(frame, width, options));
        snapshot.SetSelection(targets, frame, ClampFrame((long long)frame + width - 1));
        snapshot.SetCurrentPos(frame, targets.front());
        replace.reset(link->MakeReplaceCells(project, snapshot, undoOptions, announce));
    }
    const std::set<AS_DrawingKey> existing = ExistingDrawings(infos, scene);
    std::unique_ptr<UT_ComplexCommand> extended =
        ExtendExposure(options, infos, frame, scene, order, project, announce);

    DD_SharedCellsBankList banks;
    CSelection first;
    first.frame = -1;
    CSelection last;
    const bool complete = DropSequences(levels, descriptors, options, scene, order, frame, infos, false,
                                        levelFlag, first, last, banks);

    // Possible only now, because DropSequences has filled banks. The set of existing drawings
    // comes from before the drop.
    if (replace)
        link->EmbedDrawingUndo(*replace, banks, existing, project, snapshot, announce);
    std::unique_ptr<UT_Command> reverse;
    // Joins both into one command, so that a single undo covers the added exposure and the
    // replaced cells.
    if (extended) {
        if (replace)
            extended->AddCommand(replace.release());
        reverse = std::move(extended);
    } else {
        reverse = std::move(replace);
    }
    if (!complete) {
        // A drop is whole or not at all: what a damaged payload began is
        // taken back before the error goes on.
        if (reverse)
            delete reverse->Execute();
        throw DB_Exception(UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings"));
    }
    // Reached only by a complete drop. Without makeUndo the link is withheld, so the visibility
    // changes directly and no command comes back.
    if (std::unique_ptr<UT_Command> shown =
            ShowAsDragged(descriptors, infos, project, scene, order, makeUndo ? link : nullptr, announce)) {
        if (!reverse) {
            reverse = std::move(shown);
        } else {
            auto both = std::make_unique<UT_ComplexCommand>();
            both->AddCommand(reverse.release());
            both->AddCommand(shown.release());
            reverse = std::move(both);
        }
    }
    // first.frame is still -1 when no sequence landed on an element visible in the timeline; there
    // is then nothing to select or announce.
    if (makeUndo && announce && first.frame != -1) {
        AS_CellIterator box(&scene, &order);
        box.SetSelection(first.frame, first.GetVisIdx(), last.frame, last.GetVisIdx());
        box.SetCurrentPos(first.frame, first.GetVisIdx());
        AS_GlobalCellIteratorObservable.CopySelection(box);
        if (AS_DopeSheetNotifProxy* hub = project ? project->GetDopeSheetNotifProxy() : nullptr)
            hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, box);
    }
    return reverse;
}

// Makes the elements and then fills them. No snapshot of old cells is needed, as in
// DropIntoElements, because the reverse command removes the new elements together with their
// content.
std::unique_ptr<UT_Command> DD_CellItrDragUtil::DropIntoNewElements(
    DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors, CAnimationSetObj* project,
    CDopeSheetObj& scene, AS_SPCompositionOrder& order, const DD_DropMode& options, AS_COVisIdx at, int frame,
    bool asChild, bool levelFlag, bool makeUndo)
{
    if (descriptors)
        CheckExtent(*descriptors, frame);
    std::vector<LevelInfo> infos;
    const bool built = BuildLevel(levels, descriptors, scene, order, true, at, asChild, infos);
    std::vector<DopeSheetLevelId> made;
    for (const LevelInfo& info : infos)
        if (info.levelId != -1 && std::find(made.begin(), made.end(), info.levelId) == made.end())
            made.push_back(info.levelId);
    DD_DropUndoLink* link = UT_Link<DD_DropUndoLink>::Get();
    // Whatever was made, even by a drop that stopped, goes with the undo.
    std::unique_ptr<UT_Command> reverse;
    if (makeUndo && link && !made.empty())
        reverse.reset(link->MakeRemoveLevels(project, scene.GetDopeSheetId(), made, true));
    // An unfinished build ends here with no cells dropped and nothing announced. The caller gets
    // the command that removes the elements made so far, or null without undo.
    if (!built)
        return reverse;

    DD_SharedCellsBankList banks;
    CSelection first;
    first.frame = -1;
    CSelection last;
    if (!DropSequences(levels, descriptors, options, scene, order, frame, infos, true, levelFlag, first, last,
                       banks)) {
        // Execute answers a command of its own, which would bring the failed drop back, so it is
        // deleted at once.
        if (reverse)
            delete reverse->Execute();
        throw DB_Exception(UT_LoadString(UT_String("IDS_DB_UNEXPECTED_DATA"), "DB_Strings"));
    }
    if (makeUndo && !made.empty())
        if (AS_DopeSheetNotifProxy* hub = project ? project->GetDopeSheetNotifProxy() : nullptr) {
            // Elements that share their data are announced under one shared id: a new element and
            // its clone give two entries in made but one in commons. This comes after the cells
            // are in, so receivers find the elements filled.
            std::vector<AS_CommonLevelId> commons;
            for (const LevelInfo& info : infos)
                if (std::find(commons.begin(), commons.end(), info.commonId) == commons.end())
                    commons.push_back(info.commonId);
            hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded, scene, made, commons);
        }
    return reverse;
}
