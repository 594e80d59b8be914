#pragma once
// Shared data of a vector drawing element and its clones: its drawings are
// vector drawings in "<scene>/Drawing/<element>-<suffix>.qzd".

#include "AS_CommonDrawingLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_CommonVectorDrawingLevel : public AS_CommonDrawingLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonVectorDrawingLevel;

    AS_CommonVectorDrawingLevel() = default;
    AS_CommonVectorDrawingLevel(const UT_String& name, const AS_CommonLevelId& id);

    UT_String GetExtension() const override;
    UT_String GetSubDir() const override;

    GR_DrawingObj* Create() override;
    void Load(GR_DrawingObj* drawing, const UT_String& name) override;
    bool Save(GR_DrawingObj* drawing, const UT_String& name, const AS_DopeSheetId& scene) override;
    using AS_CommonDrawingLevel::Load;
};
