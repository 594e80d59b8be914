#pragma once
// What the rename field of elements needs from the open project: whether the
// current scene has a level of a name, and the undoable command that renames
// the current level. The dope-sheet commands install the one implementation
// (UT_Link<GUT_ElementRenamer>).

#include "UT_Link.h"
#include "UT_String.h"

#include <memory>

class UT_Command;
class UT_UndoRedoManager;

class GUT_ElementRenamer
{
public:
    virtual ~GUT_ElementRenamer();

    // False when there is no current scene. Compared without regard to case.
    virtual bool HasLevelNamed(const UT_String& name) const = 0;
    // The project's undo manager.
    virtual UT_UndoRedoManager* GetUndoManager() = 0;
    // Renames the current level of the current scene.
    virtual std::unique_ptr<UT_Command> MakeRenameCommand(const UT_String& name) = 0;
};
