#pragma once
// Makes the colour interface's widgets known to the form loader by class
// name ("CUI_ColorDlg", "CUI_ColorListBox"). Called at start-up, and by the
// panel before it loads its own form; calling it again changes nothing.

void CUI_RegisterWidgetClasses();
