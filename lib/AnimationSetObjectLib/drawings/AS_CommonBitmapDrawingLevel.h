#pragma once
// Shared data of a bitmap drawing element and its clones: its drawings are
// bitmap drawings whose images live in "<scene>/Bitmap/<element>-<suffix>.tga".

#include "AS_CommonDrawingLevel.h"
#include "DB_PersistentTypeIds.h"

class AS_CommonBitmapDrawingLevel : public AS_CommonDrawingLevel
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kAS_CommonBitmapDrawingLevel;

    AS_CommonBitmapDrawingLevel() = default;
    AS_CommonBitmapDrawingLevel(const UT_String& name, const AS_CommonLevelId& id);

    UT_String GetExtension() const override;
    UT_String GetSubDir() const override;

    GR_DrawingObj* Create() override;
    // Gives the drawing an empty bitmap when it has none, then reads the image.
    void Load(GR_DrawingObj* drawing, const UT_String& name) override;
    // Writes the image only when the drawing holds one; false when nothing
    // was written.
    bool Save(GR_DrawingObj* drawing, const UT_String& name, const AS_DopeSheetId& scene) override;
    using AS_CommonDrawingLevel::Load;
};
