#pragma once
// Where the resources are: the resource folder (UT_ResourceFolder) stands in
// for the application bundle's resources.

#include "UT_String.h"

// The file-system path of a resource given by its relative name
// ("cursors/macos/drag.png", or "x.png" at the top); empty when there is no
// such file or folder, or the name would leave the resource folder.
UT_String RM_GetResourcePath(const UT_String& name);

// The folder of the style sheets, ending in "/Theme/".
UT_String RM_StyleSheetPath();

// The folder of the tutorials: "Tutorials/" beside the folder that holds the
// program (the binary and its resource folder), ending in "/".
UT_String RM_TutorialPath();

// The rules of the icon loaders: text inserted before the file name's last
// dot ("x.png" + "_on" = "x_on.png"), or appended when the file name has no dot.
UT_String RM_InsertBeforeExtension(const UT_String& name, const UT_String& insert);
