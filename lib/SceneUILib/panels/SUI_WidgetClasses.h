#pragma once
// Makes the camera, peg and motion-point panels known to the form loader by
// class name ("CCameraTabDlg", "CPegTabDlg", "CSplineTabDlg"). Called at
// start-up, before the property bar loads their forms; calling it again
// changes nothing. The loader only constructs them: whoever loads the form
// calls FinishCreate once its children exist.

void SUI_RegisterWidgetClasses();
