#pragma once
// A path below a folder that need not exist yet (PL_FileSpec::Add asks for an
// existing folder).

#include "PL_FileSpec.h"
#include "UT_String.h"

PL_FileSpec AS_FolderPath(const PL_FileSpec& folder, const UT_String& name);
