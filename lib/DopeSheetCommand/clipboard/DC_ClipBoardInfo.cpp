/*
 * Moves drag payloads between memory streams and the system clipboard, and pastes them into a
 * scene. There are two kinds of paste, one at a cell iterator and one into given columns at a
 * frame; each has a form that fetches the clipboard bytes and a PasteStream that does the work on
 * them. Both PasteStream forms reduce their outcome to one reverse command, null when nothing was
 * dropped, and RecordPaste turns that into an undo step or a warning.
 */
#include "DC_ClipBoardInfo.h"

#include "AS_CellIterator.h"
#include "CAnimationSetObj.h"
#include "CPersistentStore.h"
#include "DB_Clipboard.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragParts.h"
#include "DD_DragUtil.h"
#include "DD_LentLevels.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

// Writing, reading and the availability test must all use this one name; a payload stored under
// another name is not found.
const char* const DC_ClipBoardInfo::kFlavour = "Quorrel Technologies Dope Object (Animation)";

// The paste has already run when this is called. On success the undo manager receives the released
// pointer; on refusal the reverse is destroyed here.
bool DC_ClipBoardInfo::RecordPaste(CAnimationSetObj* project, std::unique_ptr<UT_Command> reverse)
{
    if (!reverse || !project || !project->GetUndoRedoManager()) {
        UT_WarningMessage(UT_LoadString(UT_String("IDS_DC_PASTE_NOT_ALLOWED"), "DC_Strings"));
        return false;
    }
    project->GetUndoRedoManager()->AddUndo(reverse.release(),
                                           UT_LoadString(UT_String("IDS_DC_PASTE"), "DC_Strings"));
    return true;
}

bool DC_ClipBoardInfo::IsClipboardDataAvailable()
{
    return DB_Clipboard::IsDataAvailable(UT_String(kFlavour));
}

bool DC_ClipBoardInfo::SetClipboardData(DB_MemFile& stream)
{
    return DB_Clipboard::SetData(stream, UT_String(kFlavour));
}

bool DC_ClipBoardInfo::GetClipboardData(DB_MemFile& stream)
{
    return DB_Clipboard::GetData(stream, UT_String(kFlavour));
}

bool DC_ClipBoardInfo::SetDragObjectToClipboard(const DD_DragObject& object, const DD_DropMode& options)
{
    DB_MemFile stream;
    {
        // The inner block ends the store's life before the stream is handed to the clipboard.
        CPersistentStore store(&stream, true);
        if (!DD_DragUtil::StoreDragObjectToStore(store, object, options))
            return false;
    }
    return SetClipboardData(stream);
}

std::unique_ptr<DD_DragObject> DC_ClipBoardInfo::GetDragObjectFromClipboard(DD_DropMode& options,
                                                                            bool keepOptions)
{
    DB_MemFile stream;
    // An empty stream counts as no payload and never reaches the reader.
    if (!GetClipboardData(stream) || stream.GetLength() == 0)
        return nullptr;
    CPersistentStore store(&stream, true);
    // Only a DB_Exception is turned into a null result; any other exception passes through to the
    // caller.
    try {
        return DD_DragUtil::GetDragObjectFromStore(store, options, keepOptions);
    } catch (const DB_Exception&) {
        return nullptr;
    }
}

bool DC_ClipBoardInfo::PasteFromClipboard(CAnimationSetObj* project, AS_CellIterator& iterator,
                                          const DD_DropMode& options, bool keepOptions,
                                          unsigned int& framesPasted, unsigned int& otherCount)
{
    framesPasted = otherCount = 0;
    DB_MemFile stream;
    // An empty clipboard ends the paste silently. The warning is given only for a payload that was
    // fetched and then refused.
    if (!GetClipboardData(stream))
        return false;
    return PasteStream(project, iterator, stream, options, keepOptions, framesPasted, otherCount);
}

bool DC_ClipBoardInfo::PasteStream(CAnimationSetObj* project, AS_CellIterator& iterator, DB_MemFile& stream,
                                   const DD_DropMode& options, bool keepOptions, unsigned int& framesPasted,
                                   unsigned int& otherCount)
{
    framesPasted = otherCount = 0;
    // The caller's options stay untouched. The copy flag is forced on, so a paste is handled as a
    // copy whatever options came in.
    DD_DropMode mode = options;
    mode.m_copy = true;
    std::unique_ptr<UT_Command> reverse;
    try {
        CPersistentStore store(&stream, true);
        // The two counts are passed in the opposite order to this method's own parameters:
        // otherCount first, then framesPasted. Swapping them would still compile.
        reverse = DD_DragUtil::LoadSelection(false, project, iterator, store, mode, false, true, keepOptions,
                                             otherCount, framesPasted);
    } catch (const DB_Exception&) {
        // Nothing of an unreadable payload stays in the scene.
        reverse.reset();
    }
    if (RecordPaste(project, std::move(reverse)))
        return true;
    // The load may have set the counts before it failed, so a refused paste reports zero for both.
    framesPasted = otherCount = 0;
    return false;
}

bool DC_ClipBoardInfo::PasteFromClipboard(CAnimationSetObj* project, CDopeSheetObj* scene,
                                          AS_SPCompositionOrder* order, const AS_COVisIdxCol& columns,
                                          int frame, const DD_DropMode& options, bool keepOptions)
{
    DB_MemFile stream;
    if (!GetClipboardData(stream))
        return false;
    return PasteStream(project, scene, order, columns, frame, stream, options, keepOptions);
}

bool DC_ClipBoardInfo::PasteStream(CAnimationSetObj* project, CDopeSheetObj* scene,
                                   AS_SPCompositionOrder* order, const AS_COVisIdxCol& columns, int frame,
                                   DB_MemFile& stream, const DD_DropMode& options, bool keepOptions)
{
    DD_DropMode mode = options;
    mode.m_copy = true;
    std::unique_ptr<UT_Command> reverse;
    try {
        CPersistentStore store(&stream, true);
        // The object must live until the drop is done, because the pointers in parts are taken
        // from it.
        const std::unique_ptr<DD_DragObject> object =
            DD_DragUtil::GetDragObjectFromStore(store, mode, keepOptions);
        const DD_DragParts parts(*object);
        DD_DragLevelDescriptorList* levelDescriptors = parts.levelDescriptors;
        DD_DragLevelList* levels = parts.levels;
        // A payload lacking either part, or a call without a scene or order, leaves reverse null
        // and ends in the warning below.
        if (levelDescriptors && levels && scene && order) {
            // CanDrop weighs the dragged elements against the target columns, and the mode it
            // answers, not the requested one, drives the drop.
            const DD_DropMode decided =
                DD_CellItrDragAdapter::CanDrop(mode, levelDescriptors->GetDragCompareInfo(),
                                               DD_CellItrDragAdapter::CreateCompareInfo(*order, columns));
            if (decided.IsDrop()) {
                const DD_LentLevels adapter(levels, levelDescriptors);
                reverse = adapter.Get().DropToDopsheetObject(project, *scene, *order, decided, columns, frame,
                                                             false, true);
            }
        }
    } catch (const DB_Exception&) {
        reverse.reset();
    }
    // Each outcome past the clipboard read ends here, so a refused drop and an unreadable payload
    // look the same to the caller.
    return RecordPaste(project, std::move(reverse));
}
