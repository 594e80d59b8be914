/*
 * Decides whether a dragged library item may land on an element, and carries out the drop.
 * DropToDopsheetObject finds the item in the project's library and picks one of three routes: a
 * movie import, DropTemplateSequence for templates, or a direct drop into one element. The direct
 * route snapshots an existing element before the drop changes it, then adds the drawing undo to
 * that snapshot afterwards. For a new element the undo is its removal instead. Helpers reached
 * through UT_Link can be absent, and each route checks for that.
 */
#include "DD_FileDragAdapter.h"

#include "AS_CellIterator.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_TemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_DragParts.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DropTemplateNodeUtil.h"
#include "DD_DropUndoLink.h"
#include "DD_FlashImportHook.h"
#include "DD_SharedCellsBankList.h"
#include "MMX_SoundBuffer.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <algorithm>
#include <set>

namespace {

// Shared by the two refusals the user hears about: a movie import with no hook installed, and
// content that the element did not take.
void TellCannotPlace()
{
    UT_InfoMessage(UT_LoadString(UT_String("IDS_DD_CANNOT_IMPORT_ZQV"), "DD_Strings"));
}

// The most frames a drop of the item into the element can fill, so that the
// undo snapshot taken before it covers every cell the drop may move.
long DropBound(const TB_TemplateNode& item, AS_DopeSheetLevelObj& level, const AS_TemplateLibrary& library)
{
    if (auto* media = dynamic_cast<AS_MediaLinkLevelObj*>(&level)) {
        AS_MediaManager* manager = media->GetMediaManager();
        AS_MediaObj* object = manager ? manager->FindOrAddTemplate(item) : nullptr;
        // The length counts only once the media has loaded. A missing manager, a missing object or
        // a failed load gives 0, and so does a negative length.
        return object && object->Load() ? std::max(0, object->GetLength()) : 0;
    }
    if (dynamic_cast<AS_SoundLevel*>(&level)) {
        // The item's bytes are copied and opened just to measure them. This buffer is declared
        // first, so it is freed last, after the sound objects built on it. If any stage yields
        // null, the later ones are skipped and the bound is 0.
        std::unique_ptr<unsigned char[]> bytes(library.CloneFileBuffer(item));
        AS_SoundFileManager* sounds = AS_SoundFileManager::GetInstance();
        UT_SharedPtr<MMX_SoundData> sound =
            bytes && sounds ? sounds->CreateWithPtr(library.GetName(item), bytes.get(), library.GetSize(item))
                            : nullptr;
        std::unique_ptr<MMX_SoundBuffer> measure(
            sound ? MMX_SoundBuffer::Create(sound, AS_SoundLevel::GetFrameRate()) : nullptr);
        // Length is stop minus start: a sound running from 10 to 34 gives 24. The casts to long
        // come before the subtraction so that a stop below start turns negative and is raised to
        // 0.
        return measure ? std::max<long>(0, long(measure->GetProperties().stop) -
                                               long(measure->GetProperties().start))
                       : 0;
    }
    // Other kinds of element receive a single cell from an item.
    return 1;
}

} // namespace

DD_FileDragAdapter::DD_FileDragAdapter(DD_DragFile* file, DD_DragFileDescriptor* descriptor)
    : DD_DragObject(file, descriptor)
{
}

// Target info is one string with three letters per column, indexed by the visible column. Nine
// letters describe columns 0 to 2, so index 2 reads from letter 6, while index 3 gives 9 >= 9 and
// is refused.
DD_DropMode DD_FileDragAdapter::CanDrop(const DD_DropMode& options, const std::string& fileInfo,
                                        const std::string& targetInfo, AS_COVisIdx at)
{
    if (targetInfo.size() < 3 || at.index < 0 ||
        static_cast<unsigned long long>(at.index) * 3 >= targetInfo.size())
        return DD_DropMode();
    const std::size_t from = static_cast<std::size_t>(at.index) * 3;
    // This case comes first because it overrides the requested mode: even a plain copy or move
    // comes back as a link.
    if (targetInfo.compare(from, 3, "MML") == 0 && fileInfo.size() == 3) {
        DD_DropMode link = options;
        link.m_copy = link.m_move = false;
        link.m_link = true;
        return link;
    }
    // Elsewhere the letters must match the item's own, and a requested link is refused. The empty
    // check matters because an empty string would compare equal to any column.
    if (!options.m_link && !fileInfo.empty() && targetInfo.compare(from, fileInfo.size(), fileInfo) == 0)
        return options;
    return DD_DropMode();
}

bool DD_FileDragAdapter::GetFileParts(const DD_DragObject& payload, DD_DragFile*& file,
                                      DD_DragFileDescriptor*& descriptor)
{
    // Both outputs are written even when the result is false, so a caller may find one set and the
    // other null.
    const DD_CarriedParts parts(payload);
    file = parts.file;
    descriptor = parts.fileDescriptor;
    return file && descriptor;
}

// A null result does not mean failure by itself: it also comes back when no undo was asked for,
// when the drop filled no frame, and after a movie import without undo.
std::unique_ptr<UT_Command> DD_FileDragAdapter::DropToDopsheetObject(
    CDopeSheetObj& scene, AS_SPCompositionOrder& order, const DD_DropMode& options, bool createNew,
    AS_COVisIdx at, int frame, bool asChild, CAnimationSetObj* project, bool makeUndo) const
{
    const auto* file = dynamic_cast<const DD_DragFile*>(GetDragDataObject());
    const auto* descriptor = dynamic_cast<const DD_DragFileDescriptor*>(GetDragObjectDescriptor());
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    // The fallback serves only to look up the item. Further calls still get the project as passed,
    // so a null project also means no notification and no undoable movie import.
    CAnimationSetObj* owner = project ? project : CAnimationSetObj::s_pAS;
    if (!file || !descriptor || !library || !owner)
        return nullptr;
    // Any template source carried in by the options is cleared, then set to the node and version
    // found in this library, so the drop refers to the item really used.
    DD_DropMode copy = options;
    copy.m_hasTemplateSource = 0;
    copy.m_templateId = UT_Id(0);
    copy.m_templateVersionId = UT_Id(0);
    TB_TemplateNode* item = owner->FindTemplateNode(file->GetGuid());
    if (!item)
        return nullptr;
    copy.SetTemplateSource(library->GetNodeId(*item), library->GetVersionId(*item));

    const bool movie = descriptor->IsKindOf(*DD_DragMovieFileDescriptor::s_pObjectType);
    const bool zqv = descriptor->IsKindOf(*DD_DragTemplateFileDescriptor::s_pObjectType);
    if (movie && !copy.m_link && createNew) {
        // The undoable import takes the project by reference, so it needs both a project and a
        // wish for undo. Otherwise the movie is dropped directly and no step is returned.
        if (project && makeUndo) {
            std::unique_ptr<unsigned char[]> bytes(library->CloneFileBuffer(*item));
            DD_FlashImportHook* import = UT_Link<DD_FlashImportHook>::Get();
            if (!import) {
                TellCannotPlace();
                return nullptr;
            }
            // The bytes stay owned here and are freed on return. If the copy failed, the hook gets
            // a null pointer with size 0.
            return std::unique_ptr<UT_Command>(import->ImportAsStep(
                reinterpret_cast<char*>(bytes.get()), bytes ? static_cast<int>(library->GetSize(*item)) : 0,
                library->GetName(*item), scene, *project));
        }
        DD_DropTemplateNodeUtil::DropMovieSequence(item, scene);
        return nullptr;
    }
    if (zqv && !copy.m_link && createNew)
        return DropTemplateSequence(item, scene, order, copy, true, at, frame, asChild, project, makeUndo);

    AS_DopeSheetLevelObj* level = nullptr;
    if (createNew) {
        level = DD_DropTemplateNodeUtil::CreateNewLevel(item, scene, *descriptor, copy.m_link);
    } else {
        level = order.GetLevelVisiblePtr(at);
        // A template copied into an ordinary element goes the way of dragged elements. Media links
        // are left out and take the item through the direct drop below.
        if (level && !dynamic_cast<AS_MediaLinkLevelObj*>(level) && zqv && !copy.m_link)
            return DropTemplateSequence(item, scene, order, copy, false, at, frame, asChild, project,
                                        makeUndo);
    }

    // Into an existing element the undo writes back what the drop may reach
    // as it was: from the frame to past the element's end by what the item
    // can fill.
    DD_DropUndoLink* link = UT_Link<DD_DropUndoLink>::Get();
    std::unique_ptr<UT_Command> replace;
    AS_CellIterator cells(&scene, &order);
    std::set<AS_DrawingKey> existing;
    if (!createNew && level && makeUndo && link && frame >= 0) {
        // A snapshot wholly past the element's end would hold nothing to
        // write back: it starts at the element's last frame at the latest.
        const long last = level->LastFrame();
        const int from = static_cast<int>(std::max<long>(0, std::min<long>(frame, last)));
        // With the last frame at 10, a drop at 15 and a bound of 5, the start is 10 and the end is
        // max(10, 14) + 5 = 19, which covers the filled frames 15 to 19. A drop at 4 gives 4 to
        // 15, so cells pushed along by an insert are covered too.
        const long end = std::max<long>(last, frame - 1) + DropBound(*item, *level, *library);
        cells.SetSelection(from, at, static_cast<int>(std::max<long>(frame, end)), at);
        cells.SetCurrentPos(from, at);
        // The undo has to put the old cells back in place whatever paste mode the user chose, so
        // it gets modes of its own.
        DD_DropMode undoOptions = copy;
        undoOptions.m_pasteMode = DD_DropMode::kOverwrite;
        undoOptions.m_removeMode = DD_DropMode::kClear;
        replace.reset(link->MakeReplaceCells(project, cells, undoOptions, true));
        // The drawing keys are gathered before the drop. Taken later, the set would include
        // drawings the drop adds, and these could no longer be told from the old ones.
        if (auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level))
            for (auto it = drawings->BeginDrawing(); it != drawings->EndDrawing(); ++it)
                existing.insert(AS_DrawingKey{scene.GetDopeSheetId(),
                                              DopeSheetLevelId(drawings->GetCommonLevelId().GetValue()),
                                              it->first});
    }

    DD_SharedCellsBankList banks;
    unsigned count = 0;
    if (!DD_DropTemplateNodeUtil::DropTemplateToLevel(item, *descriptor, level, frame, copy, count, banks)) {
        TellCannotPlace();
        // An element created just for this drop is removed again, so a refusal leaves no empty one
        // behind.
        if (createNew && level)
            scene.DeleteLevel(level->GetLevelId(), true);
        return nullptr;
    }
    AS_DopeSheetNotifProxy* hub = project ? project->GetDopeSheetNotifProxy() : nullptr;
    if (createNew) {
        // The new element is moved into position only after its content went in, so a failed drop
        // never disturbs the order.
        DD_DropTemplateNodeUtil::DropTemplateReorderLevel(level, order, at, asChild);
        std::unique_ptr<UT_Command> reverse;
        if (makeUndo) {
            if (hub)
                hub->NotifyLevelList(nullptr, AS_DopeSheetUpdateData::eLevelsAdded, scene,
                                     {level->GetLevelId()}, {level->GetCommonLevelId()});
            // The element goes with the undo whenever one was made, also
            // when the drop filled no frame (paste mode 3).
            if (link)
                reverse.reset(
                    link->MakeRemoveLevels(project, scene.GetDopeSheetId(), {level->GetLevelId()}, true));
        }
        return reverse;
    }
    // Without any filled frame there is nothing to undo, and the snapshot is discarded with its
    // pointer.
    if (count == 0 || !makeUndo)
        return nullptr;
    AS_CellIterator dropped(&scene, &order);
    // The range is inclusive: a drop at frame 5 that filled 3 frames reports 5 to 7.
    dropped.SetSelection(frame, at, frame + static_cast<int>(count) - 1, at);
    dropped.SetCurrentPos(frame, at);
    if (hub)
        hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, dropped);
    // A snapshot exists only if the link made it, so the link needs no second check here.
    if (replace)
        link->EmbedDrawingUndo(*replace, banks, existing, project, cells, true);
    return replace;
}

std::unique_ptr<UT_Command> DD_FileDragAdapter::DropTemplateSequence(
    TB_TemplateNode* item, CDopeSheetObj& scene, AS_SPCompositionOrder& order, const DD_DropMode& options,
    bool createNew, AS_COVisIdx at, int frame, bool asChild, CAnimationSetObj* project, bool makeUndo) const
{
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    DD_DragLevelDescriptorList* descriptors = nullptr;
    DD_DragLevelList* levels = nullptr;
    if (!item || !library || !library->GetDragLevelList(*item, descriptors, levels))
        return nullptr;
    // Both lists are needed. If just one came back it is deleted here, as deleting the null one
    // does nothing.
    if (!descriptors || !levels) {
        delete descriptors;
        delete levels;
        return nullptr;
    }
    // The adapter keeps the two lists for good: nothing releases them from it, unlike in
    // DD_LentLevels, where they are only borrowed.
    const DD_CellItrDragAdapter payload(levels, descriptors);
    return payload.DropToDopsheetObject(scene, order, options, createNew, at, frame, asChild, project, false,
                                        makeUndo);
}
