/*
 * Makes parameter groups and carries them through a drag. A group adds no fields of its own, so
 * its drag record is just the base properties followed by the shared level properties, and
 * dropping reads them in that order.
 */
#include "AS_ParamGroupLevel.h"

#include "CPersistentType.h"

namespace {
CPersistentType<AS_ParamGroupLevel> s_paramGroupLevelType("AS_ParamGroupLevel");
CPersistentType<AS_CommonParamGroupLevel> s_commonParamGroupLevelType("AS_CommonParamGroupLevel");
} // namespace

AS_ParamGroupLevel::AS_ParamGroupLevel() : AS_ClonableLevel(nullptr, AS_PARAM_GROUP_LEVEL) {}

AS_ParamGroupLevel::AS_ParamGroupLevel(DopeSheetLevelId id, AS_CommonParamGroupLevel* common)
    : AS_ClonableLevel(common, id, AS_PARAM_GROUP_LEVEL)
{
}

AS_ParamGroupLevel* AS_ParamGroupLevel::BuildLevel(const UT_String& name, const DopeSheetLevelId& id)
{
    return new AS_ParamGroupLevel(id, new AS_CommonParamGroupLevel(name, AS_CommonLevelId(id.GetValue())));
}

void AS_ParamGroupLevel::StoreLevelProperties(CPersistentStore& store) const
{
    CreateDragProperties(store);
    GetCommon()->StoreLevelProperties(store);
}

void AS_ParamGroupLevel::DropProperties(CPersistentStore& store, bool)
{
    AS_DopeSheetLevelObj::DropProperties(store, false);
    // A static call, made without the shared object: it moves the stream past the shared level
    // properties and leaves this group's shared data as it was.
    AS_CommonLevel::LoadLevelProperties(store);
}

bool AS_ParamGroupLevel::AcceptsCommon(const AS_CommonLevel& common) const
{
    return dynamic_cast<const AS_CommonParamGroupLevel*>(&common) != nullptr;
}
