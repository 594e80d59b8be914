#include "AS_VectorGraphicLevelObj.h"

#include "CPersistentType.h"

namespace {
CPersistentType<AS_VectorGraphicLevelObj> s_type("AS_VectorGraphicLevelObj");
CPersistentType<AS_CommonVectorDrawingLevel> s_commonType("AS_CommonVectorDrawingLevel");
} // namespace

AS_VectorGraphicLevelObj::AS_VectorGraphicLevelObj() : AS_ClonableLevel(nullptr, AS_VECTOR_LEVEL) {}

AS_VectorGraphicLevelObj::AS_VectorGraphicLevelObj(AS_CommonVectorDrawingLevel* common,
                                                   const DopeSheetLevelId& id)
    : AS_ClonableLevel(common, id, AS_VECTOR_LEVEL)
{
}

AS_VectorGraphicLevelObj* AS_VectorGraphicLevelObj::BuildLevel(const UT_String& name,
                                                               const DopeSheetLevelId& id)
{
    return new AS_VectorGraphicLevelObj(
        new AS_CommonVectorDrawingLevel(name, AS_CommonLevelId(id.GetValue())), id);
}

AS_ClonableLevel* AS_VectorGraphicLevelObj::Duplicate(const UT_String& name, DopeSheetLevelId id,
                                                      bool copyData) const
{
    auto* copy = BuildLevel(name, id);
    CloneCore(copy);
    if (copyData)
        CloneData(copy);
    return copy;
}

AS_ClonableLevel* AS_VectorGraphicLevelObj::Clone(const DopeSheetLevelId& id, bool copyData) const
{
    auto* clone = new AS_VectorGraphicLevelObj(static_cast<AS_CommonVectorDrawingLevel*>(GetCommon()), id);
    CloneCore(clone);
    if (copyData)
        CloneData(clone);
    return clone;
}

bool AS_VectorGraphicLevelObj::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonVectorDrawingLevel*>(&common) != nullptr;
}
