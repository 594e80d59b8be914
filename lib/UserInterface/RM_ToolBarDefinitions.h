#pragma once
// Loaders of the toolbar definition files: "default_tool_bar.xml" for the
// window toolbars, "drawing_tool_bar.xml" and "scene_tool_bar.xml" for the
// floating tool palettes. They follow the rules of the other definition
// files and raise std::runtime_error with a fixed English text at the first
// fault. The action file must be loaded first: items name actions by id.

#include "UT_String.h"

class QWidget;
class UI_Accelerators;
class UI_CarbonFloatingToolBar;
class UI_CarbonToolBar;

// Declares the items of the file to the toolbar and creates it; what was
// declared before a fault stays declared. With no toolbar nothing happens.
void RM_LoadToolBars(UI_CarbonToolBar* toolbar, const UT_String& path, const UI_Accelerators& accelerators);

// The palette of the first toolbar of the file, or nullptr when there is
// none; a fault leaves no palette behind. parent: the window the palette
// floats over, or none.
UI_CarbonFloatingToolBar* RM_LoadFloatingToolBar(const UI_Accelerators& accelerators, const UT_String& path);
UI_CarbonFloatingToolBar* RM_LoadFloatingToolBar(QWidget* parent, const UI_Accelerators& accelerators,
                                                 const UT_String& path);
