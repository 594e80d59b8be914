#pragma once
// Renaming the current element of the current scene for the rename fields of
// the exposure sheet's and the timeline's headers, which live below the
// dope-sheet commands.

#include "GUT_ElementRenamer.h"

class DS_ElementRenamer : public GUT_ElementRenamer
{
public:
    bool HasLevelNamed(const UT_String& name) const override;
    UT_UndoRedoManager* GetUndoManager() override;
    // None without a current project, scene or element.
    std::unique_ptr<UT_Command> MakeRenameCommand(const UT_String& name) override;
};
