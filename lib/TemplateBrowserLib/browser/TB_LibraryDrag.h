#pragma once
// A drag out of the Library window's panes: the drop target's changes are
// gathered under one undo mark, closed under the name of the action the
// drop took, or cancelled when the drag ended nowhere.

#include "DD_DropMode.h"

#include <functional>

class DD_DragObject;
class DD_DragObjectType;
class DD_DropReceiver;
class QWidget;
class UT_UndoRedoManager;

// What runs a drag to its end and answers the action the drop took: the
// toolkit's drag unless another is given (scripted drags).
using TB_DragRunner = std::function<DD_DropMode(DD_DropMode const& allowed, DD_DragObject& payload)>;

DD_DropMode TB_RunLibraryDrag(UT_UndoRedoManager& undo, DD_DropMode const& allowed, DD_DragObject& payload,
                              QWidget* widget, TB_DragRunner const& runner);

// The kinds both panes take, in their order: the seven element kinds, the
// level descriptor list, the template, sound, image and movie files, then
// the pane's own last kind.
void TB_AddLibraryDropKinds(DD_DropReceiver& receiver, DD_DragObjectType const& last);
