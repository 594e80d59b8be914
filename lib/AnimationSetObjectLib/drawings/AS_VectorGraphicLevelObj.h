#pragma once
// A vector drawing element: its drawings are vector drawings, and a drawing
// without a pivot of its own takes the element's rotation pivot.

#include "AS_CommonVectorDrawingLevel.h"
#include "AS_DrawingLevelKind.h"
#include "DB_PersistentTypeIds.h"

class AS_VectorGraphicLevelObj
    : public AS_DrawingLevelKind<AS_VectorGraphicLevelObj, AS_CommonVectorDrawingLevel, AS_VECTOR_LEVEL>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_VectorGraphicLevelObj;

    AS_VectorGraphicLevelObj() : AS_DrawingLevelKind(kNoLevelId, nullptr) {}
    AS_VectorGraphicLevelObj(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common,
                             AS_CommonPegLevel* pegSource)
        : AS_DrawingLevelKind(id, common, pegSource)
    {
    }
    AS_VectorGraphicLevelObj(const DopeSheetLevelId& id, AS_CommonDrawingLevel* common)
        : AS_DrawingLevelKind(id, common)
    {
    }

    bool CanBuildDisplayList() const override { return true; }
    void CopyPivotToDrawing(GR_DrawingObj* drawing) override;

    AS_CommonVectorDrawingLevel* GetDrawingCommon() const
    {
        return static_cast<AS_CommonVectorDrawingLevel*>(GetCommon());
    }
};
