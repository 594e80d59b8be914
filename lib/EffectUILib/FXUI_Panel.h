#pragma once
// What both effect panels share: their project and scene, running a command
// through the project's undo manager under a label of "FXUI_Strings", and
// announcing an effect change on the project's hub.

#include "AS_DopeSheetId.h"
#include "UT_String.h"

class AS_EffectLevel;
class CAnimationSetObj;
class UT_Command;
class GUT_Document;

namespace FXUI_Panel {

CAnimationSetObj* ProjectOf(const GUT_Document* document);
AS_DopeSheetId CurrentScene(const CAnimationSetObj* project);
UT_String Label(const char* id);
// Takes the command and deletes it once it ran.
void Run(CAnimationSetObj* project, UT_Command* command, const char* labelId);
// Subject 8, the default kind.
void AnnounceEffect(CAnimationSetObj* project, AS_EffectLevel* element);

} // namespace FXUI_Panel
