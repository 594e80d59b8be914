/*
 * Runs a drag from a Library pane inside an open undo mark, either through the given runner or
 * through the toolkit's drag source, and settles the mark from the drop mode that comes back. It
 * also registers the object types a pane accepts, which is done once when the pane is built and
 * not for each drag.
 */
#include "TB_LibraryDrag.h"

#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragObject.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragSource.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropReceiver.h"
#include "DD_QtDragSource.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

DD_DropMode TB_RunLibraryDrag(UT_UndoRedoManager& undo, DD_DropMode const& allowed, DD_DragObject& payload,
                              QWidget* widget, TB_DragRunner const& runner)
{
    // Opened before the drag starts, because the drop target makes its changes while the drag call
    // is still running; opened later, the mark would miss them.
    undo.OpenUndoMark();
    DD_DropMode chosen;
    if (runner) {
        chosen = runner(allowed, payload);
    } else {
        DD_DragSource source;
        source.SetNativeDragSource(new DD_QtDragSource(source, widget));
        chosen = source.DoDragAndDrop(allowed, payload);
    }
    // Copy wins over move and move over link, so a mode with both copy and move set closes the
    // mark under the copy label. With none set there is no label, and the mark is cancelled below.
    const char* label = chosen.m_copy   ? "IDS_TB_COPY_LABEL"
                        : chosen.m_move ? "IDS_TB_MOVE_LABEL"
                        : chosen.m_link ? "IDS_TB_LINK_LABEL"
                                        : nullptr;
    if (label)
        undo.CloseUndoMark(UT_LoadString(UT_String(label), "TB_Strings"));
    else
        undo.CancelUndoMark();
    return chosen;
}

void TB_AddLibraryDropKinds(DD_DropReceiver& receiver, DD_DragObjectType const& last)
{
    // The list holds pointers that the loop dereferences, so the type objects have to exist before
    // this is called.
    for (const DD_DragObjectType* type :
         {DD_DragVectorLevelDescriptor::s_pObjectType, DD_DragBitmapLevelDescriptor::s_pObjectType,
          DD_DragSoundLevelDescriptor::s_pObjectType, DD_DragPegLevelDescriptor::s_pObjectType,
          DD_DragEffectLevelDescriptor::s_pObjectType, DD_DragParamGroupLevelDescriptor::s_pObjectType,
          DD_DragCameraLevelDescriptor::s_pObjectType, DD_DragLevelDescriptorList::s_pObjectType,
          DD_DragTemplateFileDescriptor::s_pObjectType, DD_DragSoundFileDescriptor::s_pObjectType,
          DD_DragImageFileDescriptor::s_pObjectType, DD_DragMovieFileDescriptor::s_pObjectType})
        receiver.AddSupportedObject(*type);
    receiver.AddSupportedObject(last);
}
