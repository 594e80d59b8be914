#pragma once
// The undoable changes to the project's scenes: add, delete, reorder, show or
// hide, rename and recolour. They act on the project's scene list, not inside
// a scene, so they restore no context before undo and redo. Each one always
// announces its change; the sender, when given, is not told. A command whose
// scene or position is not in the project changes nothing and gives no
// reverse.

#include "AS_DopeSheetId.h"
#include "UT_Command.h"
#include "UT_StreamCommand.h"
#include "UT_String.h"

class AS_DopeSheetObserverInterface;
class CAnimationSetObj;
class CDopeSheetObj;

class DC_AddSceneCommand : public UT_StreamCommand
{
public:
    // Snapshots the scene at once; the caller keeps it. A position past the
    // end puts the scene last.
    DC_AddSceneCommand(CAnimationSetObj* project, unsigned int position, CDopeSheetObj* scene,
                       AS_DopeSheetObserverInterface* sender);

    // None when the snapshot cannot be read back or names a scene the
    // project already holds.
    UT_Command* Execute() override;

    // Past the end of any scene order: the added scene goes last.
    static constexpr unsigned int kLast = 1000000;

private:
    CAnimationSetObj* m_project;
    unsigned int m_position;
    AS_DopeSheetObserverInterface* m_sender;
};

class DC_DeleteSceneCommand : public UT_StreamCommand
{
public:
    DC_DeleteSceneCommand(CAnimationSetObj* project, const AS_DopeSheetId& scene, bool deleteFlag,
                          AS_DopeSheetObserverInterface* sender);

    // None for a scene that is not in the project, or for its only scene.
    UT_Command* Execute() override;

private:
    CAnimationSetObj* m_project;
    AS_DopeSheetId m_scene;
    bool m_deleteFlag;
    AS_DopeSheetObserverInterface* m_sender;
};

class DC_ReorderScene : public UT_Command
{
public:
    // Positions in the scene order; the scene moves before position `to`,
    // counted before the move.
    DC_ReorderScene(CAnimationSetObj* project, unsigned int from, unsigned int to,
                    AS_DopeSheetObserverInterface* sender);

    // Announced even when the scene stays where it was.
    UT_Command* Execute() override;
    unsigned int GetSize() override { return 500; }

private:
    CAnimationSetObj* m_project;
    unsigned int m_from;
    unsigned int m_to;
    AS_DopeSheetObserverInterface* m_sender;
};

class DC_ToggleSceneVisibility : public UT_Command
{
public:
    DC_ToggleSceneVisibility(CAnimationSetObj* project, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 12; }

private:
    CAnimationSetObj* m_project;
    AS_DopeSheetId m_scene;
};

class DC_ChangeSceneProperties : public UT_Command
{
public:
    // The colour is 0x00BBGGRR; anything above its low 24 bits is dropped.
    DC_ChangeSceneProperties(CAnimationSetObj* project, const AS_DopeSheetId& scene, const UT_String& name,
                             const unsigned long& colour);

    UT_Command* Execute() override;
    unsigned int GetSize() override { return 500; }

private:
    CAnimationSetObj* m_project;
    AS_DopeSheetId m_scene;
    UT_String m_name;
    unsigned long m_colour;
};
