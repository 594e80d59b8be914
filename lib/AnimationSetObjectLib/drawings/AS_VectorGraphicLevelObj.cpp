/*
 * Gives the vector drawing element its persistent type and its way of lending the rotation pivot.
 */
#include "AS_VectorGraphicLevelObj.h"

#include "CPersistentType.h"
#include "GR_VectorDrawingObj.h"

namespace {
CPersistentType<AS_VectorGraphicLevelObj> s_vectorGraphicLevelObjType("AS_VectorGraphicLevelObj");
} // namespace

void AS_VectorGraphicLevelObj::CopyPivotToDrawing(GR_DrawingObj* drawing)
{
    // Null or another kind of drawing fails the cast and is left unchanged.
    auto* vector = dynamic_cast<GR_VectorDrawingObj*>(drawing);
    if (vector && !vector->HasPivot())
        vector->SetPivot(GetRotationPivot().GetX(), GetRotationPivot().GetY());
}
