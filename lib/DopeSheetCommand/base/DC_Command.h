#pragma once
// Base of the undoable dope-sheet commands. A command is built with the
// project, whether to announce its change, and the scene it was made in;
// Execute makes the change through the scene model, announces it through
// the project's hub when asked, and answers the command that reverses it
// (or none when its target is missing). Before undo and redo run it, the
// scene it was made in becomes current again.
//
// Commands that may do nothing are run by Execute and AddUndo of what comes
// back; ExecuteCommand is for those that always give a reverse, since a
// command without reverse empties the undo history there.

#include "AS_DopeSheetId.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

class AS_CellIterator;
class AS_DopeSheetLevelObj;
class AS_DopeSheetNotifProxy;
class CAnimationSetObj;
class CDopeSheetObj;
class UT_String;
class UT_UndoRedoManager;

class DC_Command : public UT_Command
{
public:
    DC_Command(CAnimationSetObj* project, bool notify, const AS_DopeSheetId& scene);

    // Makes the scene the command was made in current, announced by the hub
    // (kind 6, then 5) when it was not.
    void RestoreContext() override;
    // Binds a stored iterator to the command's scene and its current
    // composition order; position and selection stay.
    void InitCellIterator(AS_CellIterator& iterator) const;

    CAnimationSetObj* GetProject() const { return m_project; }
    bool IsNotify() const { return m_notify; }
    AS_DopeSheetId GetSceneId() const { return m_context.GetSceneId(); }

protected:
    // The scene the command was made in, or null.
    CDopeSheetObj* GetScene() const;
    // The project's hub when the command announces, else null.
    AS_DopeSheetNotifProxy* Announcer() const;
    // Timing kinds (25 to 27) with the iterator, when the command announces.
    void AnnounceTiming(AS_DopeSheetUpdateData::enNotifKind kind, const AS_CellIterator& iterator) const;
    // The program's selection takes the iterator's, when the command announces.
    void SelectInProgram(const AS_CellIterator& iterator) const;

    CAnimationSetObj* m_project;
    bool m_notify;
    GUT_CommandContext m_context;
};

// The element of that id when the scene holds it (deleted ones are kept
// for their undo and do not count), else null.
AS_DopeSheetLevelObj* DC_FindLevel(const CDopeSheetObj& scene, DopeSheetLevelId id);

// Runs a command that may do nothing: its reverse, when one comes back, is
// recorded under the label; otherwise (none, or a group of steps that did
// nothing) the history stays as it was, never emptied. Whether a
// step was recorded.
bool DC_ExecuteAndAddUndo(UT_Command& command, UT_UndoRedoManager& undo, const UT_String& label);
