/*
 * Packs chosen cells of an exposure sheet into a drag payload, tells whether such a payload fits
 * at a target, and drops it. BuildDragObject fills two parallel lists, the level data and the
 * descriptors, which the base class holds and the drops fetch back. Fit is judged on strings that
 * carry one three-letter tag per element, so a position in the sheet is a multiple of three in the
 * string. The drop overloads narrow down to a list of target elements with their undo options, and
 * then leave the writing to DD_CellItrDragUtil.
 */
#include "DD_CellItrDragAdapter.h"

#include "AS_BaseLevelElement.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CDopeSheetObj.h"
#include "DB_RegisterObjList.h"
#include "DD_CellItrDragUtil.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragDataStore.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "UT_Command.h"

#include <climits>
#include <map>

DD_DragMode DD_CellItrDragAdapter::s_dragMode;

namespace {

// The kinds of element a payload carries, with their descriptors and tags.
struct DD_LevelKind
{
    AS_DopeSheetLevelType type;
    // Has to be exactly three characters, because CanDrop finds an element's tag at index * 3.
    const char* tag;
    DD_DragLevelDescriptor* (*make)(int depth, bool visible);
};

// Gives every descriptor constructor the same plain function type, so that it can stand in the
// table.
template <class Descriptor> DD_DragLevelDescriptor* MakeLevelDescriptor(int depth, bool visible)
{
    return new Descriptor(depth, visible);
}

// A kind missing here gets no descriptor, so BuildDragObject leaves its elements out and they read
// as "UNK" in compare strings.
constexpr DD_LevelKind kLevelKinds[] = {
    {AS_VECTOR_LEVEL, "VEC", MakeLevelDescriptor<DD_DragVectorLevelDescriptor>},
    {AS_BITMAP_LEVEL, "BMP", MakeLevelDescriptor<DD_DragBitmapLevelDescriptor>},
    {AS_MEDIA_LINK_LEVEL, "MML", MakeLevelDescriptor<DD_DragMediaLinkLevelDescriptor>},
    {AS_SOUND_LEVEL, "SND", MakeLevelDescriptor<DD_DragSoundLevelDescriptor>},
    {AS_CAMERA_LEVEL, "CAM", MakeLevelDescriptor<DD_DragCameraLevelDescriptor>},
    {AS_PEG_LEVEL, "PEG", MakeLevelDescriptor<DD_DragPegLevelDescriptor>},
    {AS_EFFECT_LEVEL, "EFF", MakeLevelDescriptor<DD_DragEffectLevelDescriptor>},
    {AS_PARAM_GROUP_LEVEL, "PRM", MakeLevelDescriptor<DD_DragParamGroupLevelDescriptor>},
};

const DD_LevelKind* FindLevelKind(const AS_DopeSheetLevelObj* level)
{
    if (!level)
        return nullptr;
    for (const DD_LevelKind& kind : kLevelKinds)
        if (kind.type == level->GetLevelType())
            return &kind;
    return nullptr;
}

// A peg dropped on a vector element, or the other way round.
bool IsPegVectorPair(const std::string& dragged, const std::string& target)
{
    return (dragged == "PEG" && target == "VEC") || (dragged == "VEC" && target == "PEG");
}

} // namespace

DD_CellItrDragAdapter::DD_CellItrDragAdapter(DD_DragLevelList* levels,
                                             DD_DragLevelDescriptorList* descriptors)
{
    SetParts(levels, descriptors);
}

DD_CellItrDragAdapter::DD_CellItrDragAdapter(const CDopeSheetObj& scene, const AS_SPCompositionOrder& order,
                                             const AS_COVisIdxCol& levels, int firstFrame, int lastFrame,
                                             const DD_DragMode& mode)
{
    BuildDragObject(scene, order, levels, firstFrame, lastFrame, mode);
}

// Drags the selected levels over the selected frames. An empty selection, or one without scene or
// order, leaves the adapter without parts, and GetLevelList then returns null.
DD_CellItrDragAdapter::DD_CellItrDragAdapter(const AS_CellIterator& selection, const DD_DragMode& mode)
{
    const CDopeSheetObj* scene = selection.GetDopeSheet();
    const AS_SPCompositionOrder* order = selection.GetSPCompositionOrder();
    if (!scene || !order || selection.IsEmptySelection())
        return;
    // Walks a copy, because stepping through the levels moves the iterator's position. The
    // selection is known not to be empty, so the loop may take a level before testing for the
    // next.
    AS_CellIterator walk(selection);
    AS_COVisIdxCol levels;
    walk.FirstLevel();
    do
        levels.push_back(walk.GetCurrentPos().GetVisIdx());
    while (walk.NextTopLevel());
    BuildDragObject(*scene, *order, levels, selection.GetTopFrame(), selection.GetBottomFrame(), mode);
}

DD_DragLevelList* DD_CellItrDragAdapter::GetLevelList() const
{
    return dynamic_cast<DD_DragLevelList*>(GetDragDataObject());
}

DD_DragLevelDescriptorList* DD_CellItrDragAdapter::GetLevelDescriptorList() const
{
    return dynamic_cast<DD_DragLevelDescriptorList*>(GetDragObjectDescriptor());
}

// Makes a new descriptor on each call and leaves it to the caller; null for a null level or a kind
// outside the table.
DD_DragLevelDescriptor* DD_CellItrDragAdapter::GetLevelDescriptor(AS_DopeSheetLevelObj* level, int depth,
                                                                  bool visible)
{
    const DD_LevelKind* kind = FindLevelKind(level);
    return kind ? kind->make(depth, visible) : nullptr;
}

std::string DD_CellItrDragAdapter::GetInfoForLevel(const AS_DopeSheetLevelObj* level)
{
    const DD_LevelKind* kind = FindLevelKind(level);
    // The fallback is three characters long as well, so the tags after it keep their positions.
    return kind ? kind->tag : "UNK";
}

// Fills one level's descriptor and data. The properties are stored even when there are no frames;
// BuildDragObject then sees a descriptor without sequences and counts the level as one without
// content.
void DD_CellItrDragAdapter::AdaptLevel(AS_DopeSheetLevelObj* level, DB_RegisterObjList& registered,
                                       int firstFrame, int length, const DD_DragMode& mode,
                                       DD_DragLevelDescriptor* descriptor, DD_DragLevel* dragLevel,
                                       const AS_DopeSheetId& scene)
{
    if (!level || !descriptor || !dragLevel)
        return;
    dragLevel->SetProperties(level->CreateLevelProperties(), true);
    if (length < 1)
        return;
    // The descriptor keeps the source frame while the data starts from 0: frames 10 to 14 are
    // described as (10, 5) and stored as (0, 5).
    descriptor->AddSequence(firstFrame, length);
    dragLevel->AddSequence(0, level->CreateSequence(firstFrame, length, registered, mode, scene), true);
}

void DD_CellItrDragAdapter::BuildDragObject(const CDopeSheetObj& scene, const AS_SPCompositionOrder& order,
                                            const AS_COVisIdxCol& levels, int firstFrame, int lastFrame,
                                            const DD_DragMode& mode)
{
    if (levels.empty())
        return;
    // Computed in 64 bits, since the span of two ints can overflow an int. Frames 10 to 14 give 5,
    // 5 to 4 gives 0, and a reversed range such as 5 to 2 gives -2, which is clamped to 0.
    const long long span = (long long)lastFrame - firstFrame + 1;
    const int length = span < 0 ? 0 : span > INT_MAX ? INT_MAX : int(span);
    auto descriptors = std::make_unique<DD_DragLevelDescriptorList>();

    // Named after the first element, or the first placed element after it.
    UT_String name;
    if (const AS_DopeSheetLevelObj* first = order.GetLevelVisiblePtr(levels.front()))
        name = first->GetLevelName();
    // A name found here replaces that of the first element, which is therefore kept only when no
    // placed element follows it.
    for (std::size_t i = 1; i < levels.size(); ++i)
        if (const auto* placed =
                dynamic_cast<const AS_BaseLevelElement*>(order.GetLevelVisiblePtr(levels[i]))) {
            name = placed->GetLevelName();
            break;
        }
    auto list = std::make_unique<DD_DragLevelList>(name, scene.GetDopeSheetId());

    std::map<int, int> depths; // level id -> depth among the dragged
    // One list serves all the levels, so each CreateSequence call sees what the earlier ones
    // registered.
    DB_RegisterObjList registered;
    int withoutContent = 0;
    int inRun = 0;
    bool lastWithout = true;
    for (const AS_COVisIdx& index : levels) {
        AS_DopeSheetLevelObj* level = order.GetLevelVisiblePtr(index);
        const int node = order.GetIdxFromVisIdx(index);
        if (!level || node < 0)
            continue;
        // Stays 1 when the parent is not among the dragged levels or has not come up yet, so a
        // parent has to precede its children in levels for them to be nested.
        int depth = 1;
        const int parent = order.GetParentIdx(node);
        if (parent >= 0) {
            const auto it = depths.find(order.GetLevelId(parent).GetValue());
            if (it != depths.end())
                depth = it->second + 1;
        }
        // Recorded before the descriptor check, so that children of an element left out of the
        // payload still get the depth below it.
        depths[level->GetLevelId().GetValue()] = depth;
        DD_DragLevelDescriptor* descriptor = GetLevelDescriptor(level, depth, order.IsSceneVisible(node));
        if (!descriptor)
            continue;
        auto dragLevel = std::make_unique<DD_DragLevel>();
        // The list receives the descriptor before it is filled; the raw pointer goes on being used
        // below.
        descriptors->AddObjectDescriptor(descriptor, true);
        AdaptLevel(level, registered, firstFrame, length, mode, descriptor, dragLevel.get(),
                   scene.GetDopeSheetId());
        list->AddLevel(dragLevel.release(), true);
        // Run-length codes the levels as pairs of those skipped and those with content. For two
        // without, two with, one without and one with, the pairs are (2, 2) and (1, 1): the first
        // is written when the fifth level ends the run, the second after the loop.
        if (descriptor->CountSequences() == 0) {
            if (!lastWithout) {
                descriptors->AddSequence(withoutContent, inRun);
                withoutContent = 1;
                inRun = 0;
            } else {
                ++withoutContent;
            }
            lastWithout = true;
        } else {
            ++inRun;
            lastWithout = false;
        }
    }
    // Writes the run still open at the end. Trailing levels without content are not recorded.
    if (!lastWithout)
        descriptors->AddSequence(withoutContent, inRun);
    SetParts(list.release(), descriptors.release());
}

// Covers every visible element of the selection's group, not just the selected ones, so that a
// visible index can be used directly to find a tag in the string.
std::string DD_CellItrDragAdapter::CreateCellItrCompareInfo(const AS_CellIterator& iterator)
{
    const AS_SPCompositionOrder* order = iterator.GetSPCompositionOrder();
    if (!order)
        return std::string();
    const AS_COVisIdx::eVisGroup group = iterator.GetSelectionGroup();
    AS_COVisIdxCol all;
    for (int i = 0; i < order->GetVisibleSize(group); ++i)
        all.emplace_back(group, i);
    return CreateCompareInfo(*order, all);
}

std::string DD_CellItrDragAdapter::CreateCompareInfo(const AS_SPCompositionOrder& order,
                                                     const AS_COVisIdxCol& levels)
{
    std::string info;
    // A position without an element adds "UNK" rather than nothing, which keeps the later tags in
    // place.
    for (const AS_COVisIdx& index : levels)
        info += GetInfoForLevel(order.GetLevelVisiblePtr(index));
    return info;
}

// Returns the options when the dragged tags match the target's from position at onwards, and a
// default DD_DropMode as refusal. Links are refused, as is a position outside the target string.
DD_DropMode DD_CellItrDragAdapter::CanDrop(const DD_DropMode& options, const std::string& dragInfo,
                                           const std::string& targetInfo, AS_COVisIdx at)
{
    if (options.m_link || targetInfo.size() < 3 || at.index < 0 ||
        (unsigned long long)at.index * 3 >= targetInfo.size())
        return DD_DropMode();
    // Compares whole strings, so this conversion applies only when one element is dragged and the
    // target string holds one element too.
    if (IsPegVectorPair(dragInfo, targetInfo)) {
        DD_DropMode mode = options;
        if (dragInfo == "PEG") {
            // A peg brings its motion and no drawings to the vector element, so all the motion
            // parts are switched on and the drawing timing off, whatever the caller chose.
            mode.m_velocity = mode.m_motion = mode.m_scaling = mode.m_rotation = mode.m_skew =
                mode.m_pivotPath = true;
            mode.m_drawingTiming = false;
            mode.m_pegToVec = true;
        } else {
            mode.m_vecToPeg = true;
        }
        return mode;
    }
    // Dragging "VECBMP" onto "PEGVECBMP" at position 1 starts at character 3 and matches. At
    // position 2 only three characters remain, fewer than the six needed, and the drop is refused.
    const std::size_t from = std::size_t(at.index) * 3;
    if (targetInfo.size() - from >= dragInfo.size() &&
        targetInfo.compare(from, dragInfo.size(), dragInfo) == 0)
        return options;
    return DD_DropMode();
}

DD_DropMode DD_CellItrDragAdapter::CanDrop(const DD_DropMode& options, const std::string& dragInfo,
                                           const std::string& targetInfo)
{
    return CanDrop(options, dragInfo, targetInfo, AS_COVisIdx(AS_COVisIdx::eTimeline, 0));
}

// Judges targets that need not be adjacent: their tags are joined in the given order and compared
// with the dragged ones. From "VECBMPSND", targets 0 and 2 give "VECSND". Targets beyond the
// dragged length are ignored.
DD_DropMode DD_CellItrDragAdapter::CanDrop(const DD_DropMode& options, const std::string& dragInfo,
                                           const std::string& targetInfo, const AS_COVisIdxCol& targets)
{
    if (options.m_link || targetInfo.size() < 3)
        return DD_DropMode();
    std::string text;
    for (const AS_COVisIdx& target : targets)
        if (target.index >= 0 && (unsigned long long)target.index * 3 + 3 <= targetInfo.size())
            text += targetInfo.substr(std::size_t(target.index) * 3, 3);
    if (text.size() < dragInfo.size())
        return DD_DropMode();
    // Returns the caller's options as they are, without the peg and vector flags that the overload
    // with a position sets.
    if (IsPegVectorPair(dragInfo, text))
        return options;
    return text.compare(0, dragInfo.size(), dragInfo) == 0 ? options : DD_DropMode();
}

// Lists up to count neighbouring positions from the selection's left edge, cut off at the last
// visible element: from position 8 of 10, a count of 5 gives 8 and 9.
AS_COVisIdxCol DD_CellItrDragAdapter::TargetsFrom(const AS_CellIterator& target, unsigned int count)
{
    AS_COVisIdxCol targets;
    const AS_SPCompositionOrder* order = target.GetSPCompositionOrder();
    if (!order || target.IsEmptySelection())
        return targets;
    const AS_COVisIdx left = target.GetLeftIdx();
    const int size = order->GetVisibleSize(left.group);
    for (unsigned int i = 0; i < count && left.index + long(i) < size; ++i)
        targets.emplace_back(left.group, left.index + int(i));
    return targets;
}

// ---- drops into existing elements

std::unique_ptr<UT_Command> DD_CellItrDragAdapter::DropToDopsheetObject(
    CDopeSheetObj& scene, AS_SPCompositionOrder& order, const DD_DropMode& options, bool createNew,
    AS_COVisIdx at, int frame, bool asChild, CAnimationSetObj* project, bool levelFlag, bool makeUndo) const
{
    DD_DragLevelList* levels = GetLevelList();
    DD_DragLevelDescriptorList* descriptors = GetLevelDescriptorList();
    // New elements need no existing targets, so this path leaves before any are looked up.
    if (createNew)
        return DD_CellItrDragUtil::DropIntoNewElements(levels, descriptors, project, scene, order, options,
                                                       at, frame, asChild, levelFlag, makeUndo);
    std::vector<DD_CellItrDragUtil::LevelInfo> infos;
    // On failure nothing has been handed to DropIntoElements, and null is returned in place of a
    // command.
    if (!DD_CellItrDragUtil::BuildLevel(levels, descriptors, scene, order, createNew, at, asChild, infos))
        return nullptr;
    AS_COVisIdxCol targets;
    // Stops at the first level without an element to land on, so the targets are an unbroken run
    // starting at position at.
    for (std::size_t i = 0; i < infos.size() && infos[i].levelId != -1; ++i)
        targets.emplace_back(at.group, at.index + int(i));
    // The undo needs options of its own, derived from those of the drop; key frame mode derives
    // them with Reverse, the other modes with ReflectWrite.
    DD_DropMode undoOptions;
    if (options.m_keyFrameMode)
        options.Reverse(undoOptions);
    else
        options.ReflectWrite(undoOptions);
    return DD_CellItrDragUtil::DropIntoElements(levels, descriptors, infos, targets, project, scene, order,
                                                options, undoOptions, frame, levelFlag, makeUndo, true);
}

// Shorthand for the overload above that always asks for an undo command.
std::unique_ptr<UT_Command>
DD_CellItrDragAdapter::DropToDopsheetObject(CAnimationSetObj& project, CDopeSheetObj& scene,
                                            AS_SPCompositionOrder& order, const DD_DropMode& options,
                                            bool createNew, AS_COVisIdx at, int frame, bool asChild) const
{
    return DropToDopsheetObject(scene, order, options, createNew, at, frame, asChild, &project, false, true);
}

// Drops onto an explicit list of targets, the first dragged level onto the first target and so on.
// Returns null when the adapter holds no payload.
std::unique_ptr<UT_Command> DD_CellItrDragAdapter::DropToDopsheetObject(
    CAnimationSetObj* project, CDopeSheetObj& scene, AS_SPCompositionOrder& order, const DD_DropMode& options,
    const AS_COVisIdxCol& targets, int frame, bool levelFlag, bool makeUndo, bool announce) const
{
    DD_DragLevelList* levels = GetLevelList();
    DD_DragLevelDescriptorList* descriptors = GetLevelDescriptorList();
    if (!levels || !descriptors)
        return nullptr;
    // One entry per dragged level, even when there are fewer targets; a level without a target
    // keeps the default ids.
    std::vector<DD_CellItrDragUtil::LevelInfo> infos(levels->CountLevel());
    AS_COVisIdxCol reached;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        UT_String name;
        // Done before the target check, so that the source's common level is known for every
        // dragged level, including those that land nowhere.
        DD_CellItrDragUtil::ExtractProperty(levels->GetLevel(unsigned(i)), name, infos[i].sourceCommon);
        if (i >= targets.size())
            continue;
        if (const AS_DopeSheetLevelObj* target = order.GetLevelVisiblePtr(targets[i])) {
            infos[i].levelId = target->GetLevelId();
            infos[i].commonId = target->GetCommonLevelId();
            reached.push_back(targets[i]);
        }
    }
    DD_DropMode undoOptions;
    options.ReflectWrite(undoOptions);
    return DD_CellItrDragUtil::DropIntoElements(levels, descriptors, infos, reached, project, scene, order,
                                                options, undoOptions, frame, levelFlag, makeUndo, announce);
}

// Drops at the top left of the target's selection, with one target per dragged level. The size of
// the payload decides how many elements are reached, not the width of the selection.
std::unique_ptr<UT_Command> DD_CellItrDragAdapter::DropToDopsheetObject(CAnimationSetObj* project,
                                                                        const AS_CellIterator& target,
                                                                        const DD_DropMode& options,
                                                                        bool levelFlag, bool makeUndo,
                                                                        bool announce) const
{
    CDopeSheetObj* scene = target.GetDopeSheet();
    AS_SPCompositionOrder* order = target.GetSPCompositionOrder();
    const DD_DragLevelList* levels = GetLevelList();
    if (!scene || !order || !levels)
        return nullptr;
    return DropToDopsheetObject(project, *scene, *order, options, TargetsFrom(target, levels->CountLevel()),
                                target.GetTopFrame(), levelFlag, makeUndo, announce);
}
