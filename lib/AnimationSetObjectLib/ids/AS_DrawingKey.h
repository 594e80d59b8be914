#pragma once
// Names one drawing of the project: scene, level, drawing; all -1 when empty.
// Ordered by scene, then level, then drawing.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"

#include <compare>

struct AS_DrawingKey
{
    AS_DopeSheetId sceneId;
    DopeSheetLevelId levelId = kNoLevelId;
    DopeSheetDrawingId drawingId = -1;

    bool IsEmpty() const { return !sceneId.IsValid() && levelId == kNoLevelId && drawingId == -1; }
    friend bool operator==(const AS_DrawingKey&, const AS_DrawingKey&) = default;
    friend auto operator<=>(const AS_DrawingKey&, const AS_DrawingKey&) = default;
};
