#pragma once
// Build constants of the application: its product name, its project, project
// folder and drawing file extensions, the settings header handed to every
// settings call, the context-help table and two switches of commands.

#include "UT_String.h"

namespace config {

// "Celvane 4.0": the title of untitled message boxes, the client name of the
// ask-to-save dialog.
UT_String GetProductName();
// "qzp", the extension of the project file inside a project folder.
UT_String GetProjectExtension();
// "qzpd", the extension of a project folder.
UT_String GetProjectDirExtension();
// "qzd", the extension of the vector drawing files in a scene folder.
UT_String GetDrawingExtension();
// Maker, product and version as one path; accepted by the settings store for
// compatibility, never used to address values.
UT_String GetRegistryHeader();
// "UI_HelpStrings", the string table of the context help.
UT_String GetContextHelpName();
// False: the extract-centre-line command is offered.
bool NoCenterLineObject();
bool PaintToolOnlyRepaint();

} // namespace config
