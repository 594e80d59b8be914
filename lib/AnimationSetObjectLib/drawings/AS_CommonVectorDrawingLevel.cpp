/*
 * Supplies the vector half of a drawing element's file handling, leaving the reading and writing
 * to CDatabaseManager. The palettes passed along come from the base class, which gets them from
 * the stream it is loaded from or from SetColorContext.
 */
#include "AS_CommonVectorDrawingLevel.h"

#include "CDatabaseManager.h"
#include "CPersistentType.h"
#include "GR_VectorDrawingObj.h"
#include "PR_Config.h"

namespace {
CPersistentType<AS_CommonVectorDrawingLevel> s_commonVectorDrawingLevelType("AS_CommonVectorDrawingLevel");
}

AS_CommonVectorDrawingLevel::AS_CommonVectorDrawingLevel(const UT_String& name, const AS_CommonLevelId& id)
    : AS_CommonDrawingLevel(name, id)
{
}

UT_String AS_CommonVectorDrawingLevel::GetExtension() const
{
    return config::GetDrawingExtension();
}

UT_String AS_CommonVectorDrawingLevel::GetSubDir() const
{
    return UT_String("Drawing");
}

GR_DrawingObj* AS_CommonVectorDrawingLevel::Create()
{
    return new GR_VectorDrawingObj;
}

void AS_CommonVectorDrawingLevel::Load(GR_DrawingObj* drawing, const UT_String& name)
{
    PL_FileSpec file;
    if (GetFullFileSpec(name, file))
        CDatabaseManager::LoadVectorObj(file, drawing, GetPalettes());
}

bool AS_CommonVectorDrawingLevel::Save(GR_DrawingObj* drawing, const UT_String& name,
                                       const AS_DopeSheetId& scene)
{
    PL_FileSpec file;
    if (!GetFullFileSpec(name, file)) {
        // An unusable name ends here with a logged error and the save's abort flag set, so
        // StoreVectorObj is never called without a path.
        FailSaveForName(name);
        return false;
    }
    CDatabaseManager::StoreVectorObj(file, drawing, GetPalettes(), scene);
    return true;
}
