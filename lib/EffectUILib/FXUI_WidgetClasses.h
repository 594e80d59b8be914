#pragma once
// Makes the effect panels known to the form loader by class name
// ("FXUI_ColorTransform", "FXUI_DropShadow"). Called at start-up, before the
// property bar loads their forms; calling it again changes nothing. The
// loader only constructs them: the property bar calls FinishCreate once the
// form's children exist.

void FXUI_RegisterWidgetClasses();
