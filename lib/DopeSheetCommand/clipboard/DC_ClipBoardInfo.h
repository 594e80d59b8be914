#pragma once
// The dope sheet's private clipboard flavour: one drag payload stream (drop
// options, data version, descriptor, data object), so that what can be
// dragged can be copied and pasted. Pastes record their own undo step under
// "IDS_DC_PASTE". Any process can put bytes under the flavour: a payload
// that cannot be read, or cannot be dropped, is refused with the warning
// "IDS_DC_PASTE_NOT_ALLOWED" and leaves the scene as it was.

#include "AS_COVisIdx.h"
#include "UT_String.h"

#include <memory>

class AS_CellIterator;
class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;
class DB_MemFile;
class DD_DragObject;
class DD_DropMode;
class UT_Command;

class DC_ClipBoardInfo
{
public:
    static const char* const kFlavour;

    static bool IsClipboardDataAvailable();
    // The stream's bytes from its read position on.
    static bool SetClipboardData(DB_MemFile& stream);
    // Appends the flavour's bytes; false when the clipboard holds none.
    static bool GetClipboardData(DB_MemFile& stream);
    static bool SetDragObjectToClipboard(const DD_DragObject& object, const DD_DropMode& options);
    // The payload with its stored options in options; none when the
    // clipboard holds none or it cannot be read.
    static std::unique_ptr<DD_DragObject> GetDragObjectFromClipboard(DD_DropMode& options, bool keepOptions);

    // Pastes cells at the iterator (the dope sheet); false when there was
    // nothing to paste or it was refused.
    static bool PasteFromClipboard(CAnimationSetObj* project, AS_CellIterator& iterator,
                                   const DD_DropMode& options, bool keepOptions, unsigned int& framesPasted,
                                   unsigned int& otherCount);
    // Pastes dragged elements into the given columns at the frame (the
    // timeline, the scene views).
    static bool PasteFromClipboard(CAnimationSetObj* project, CDopeSheetObj* scene,
                                   AS_SPCompositionOrder* order, const AS_COVisIdxCol& columns, int frame,
                                   const DD_DropMode& options, bool keepOptions);

    // The cell paste of a payload stream already read from the clipboard.
    static bool PasteStream(CAnimationSetObj* project, AS_CellIterator& iterator, DB_MemFile& stream,
                            const DD_DropMode& options, bool keepOptions, unsigned int& framesPasted,
                            unsigned int& otherCount);
    // The element paste of such a stream.
    static bool PasteStream(CAnimationSetObj* project, CDopeSheetObj* scene, AS_SPCompositionOrder* order,
                            const AS_COVisIdxCol& columns, int frame, DB_MemFile& stream,
                            const DD_DropMode& options, bool keepOptions);

private:
    // Records the paste's reverse under "IDS_DC_PASTE"; without one, warns
    // that the paste is refused. Whether a step was recorded.
    static bool RecordPaste(CAnimationSetObj* project, std::unique_ptr<UT_Command> reverse);
};
