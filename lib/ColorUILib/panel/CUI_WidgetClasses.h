#pragma once
// Makes the colour interface's widgets known to the form loader by class
// name ("CUI_ColorDlg", "CUI_ColorListBox", "CUI_ExportPaletteList", the
// colour panel's swatch and gradient editor). Called at start-up, and by the
// panels and dialogs before they load their forms; calling it again changes
// nothing.

void CUI_RegisterWidgetClasses();
