#pragma once
// Build constants of the application: its product name, its project and
// drawing file extensions and the settings header handed to every settings call.

#include "UT_String.h"

namespace config {

// "Celvane 4.0": the title of untitled message boxes, the client name of the
// ask-to-save dialog.
UT_String GetProductName();
// "qzp", the extension of the project file inside a project folder.
UT_String GetProjectExtension();
// "qzd", the extension of the vector drawing files in a scene folder.
UT_String GetDrawingExtension();
// Maker, product and version as one path; accepted by the settings store for
// compatibility, never used to address values.
UT_String GetRegistryHeader();

} // namespace config
