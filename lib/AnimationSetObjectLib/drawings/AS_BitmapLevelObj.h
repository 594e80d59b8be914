/*
 * Binds the drawing level template to bitmap shared data and the AS_BITMAP_LEVEL kind; beyond that
 * it adds only a persistent type id and constructors that forward to the base.
 */
#pragma once
// A bitmap drawing element: its drawings are images.

#include "AS_CommonBitmapDrawingLevel.h"
#include "AS_DrawingLevelKind.h"
#include "DB_PersistentTypeIds.h"

class AS_BitmapLevelObj
    : public AS_DrawingLevelKind<AS_BitmapLevelObj, AS_CommonBitmapDrawingLevel, AS_BITMAP_LEVEL>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_BitmapLevelObj;

    // Starts with kNoLevelId and no shared data.
    AS_BitmapLevelObj() : AS_DrawingLevelKind(kNoLevelId, nullptr) {}
    AS_BitmapLevelObj(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common, AS_CommonPegLevel* pegSource)
        : AS_DrawingLevelKind(id, common, pegSource)
    {
    }
    AS_BitmapLevelObj(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common)
        : AS_DrawingLevelKind(id, common)
    {
    }
};
