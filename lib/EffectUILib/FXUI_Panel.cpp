/*
 * Gives the panels null-tolerant access from a document to its project, current scene and undo
 * manager. A missing project or scene comes back as null or as scene id -1 instead of failing.
 */
#include "FXUI_Panel.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "FX_CommandTarget.h"
#include "GUT_Document.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <memory>

namespace FXUI_Panel {

CAnimationSetObj* ProjectOf(const GUT_Document* document)
{
    return document ? document->GetAnimationSet() : nullptr;
}

AS_DopeSheetId CurrentScene(const CAnimationSetObj* project)
{
    if (!project || !project->GetCurrentDopeSheet())
        return AS_DopeSheetId(-1);
    return project->GetCurrentDopeSheet()->GetDopeSheetId();
}

UT_String Label(const char* id)
{
    return UT_LoadString(UT_String(id), "FXUI_Strings");
}

void Run(CAnimationSetObj* project, UT_Command* command, const char* labelId)
{
    // Owned from the first line, so the command is deleted even when there is no project or undo
    // manager to execute it.
    const std::unique_ptr<UT_Command> owned(command);
    if (project && project->GetUndoRedoManager())
        project->GetUndoRedoManager()->ExecuteCommand(owned.get(), Label(labelId));
}

void AnnounceEffect(CAnimationSetObj* project, AS_EffectLevel* element)
{
    FX_CommandTarget::Announce(project, AS_DopeSheetUpdateData::eNoKind,
                               AS_DopeSheetUpdateData::eEffectSubject, element);
}

} // namespace FXUI_Panel
