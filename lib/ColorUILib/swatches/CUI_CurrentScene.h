#pragma once
// The scene every colour lookup of the colour interface is made for: the
// current scene of the open project, or none.

#include "AS_DopeSheetId.h"

AS_DopeSheetId CUI_CurrentScene();
