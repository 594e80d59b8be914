#pragma once
// The show/hide command of the scene's background colour, shared by the
// drawing view ("useSceneBGColor") and the camera view
// ("useSceneBGColorInSV"): the preference is true while the scene colour is
// hidden.

class CAnimationSetObj;
class GUT_CmdUI;

// Flips the preference and tells every editor through the project's
// notification hub that the preferences changed.
void XRV_ToggleSceneBackground(CAnimationSetObj* project, bool& preference);
// Checked while the scene colour shows; the text says what the command does.
void XRV_UpdateSceneBackground(GUT_CmdUI* cmd, bool preference);
