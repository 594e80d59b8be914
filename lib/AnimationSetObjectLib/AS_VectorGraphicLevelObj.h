/*
 * Fixes the drawing element template to vector shared data and the vector level type.
 */
#pragma once
// A vector drawing element: its drawings are vector drawings.

#include "AS_CommonVectorDrawingLevel.h"
#include "AS_DrawingLevelKind.h"
#include "DB_PersistentTypeIds.h"

class AS_VectorGraphicLevelObj
    : public AS_DrawingLevelKind<AS_VectorGraphicLevelObj, AS_CommonVectorDrawingLevel, AS_VECTOR_LEVEL>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_VectorGraphicLevelObj;

    AS_VectorGraphicLevelObj() : AS_DrawingLevelKind(kNoLevelId, nullptr) {}
    AS_VectorGraphicLevelObj(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common)
        : AS_DrawingLevelKind(id, common)
    {
    }

    // The cast is unchecked: the constructor accepts any AS_CommonDrawingLevel, so callers must
    // pass a vector one.
    AS_CommonVectorDrawingLevel* GetDrawingCommon() const
    {
        return static_cast<AS_CommonVectorDrawingLevel*>(GetCommon());
    }
};
