/*
 * Supplies the bitmap half of a drawing element's file handling: which object a drawing is, and
 * how its image is read from and written to a tga file. Load and Save both get the path from the
 * base class's GetFullFileSpec and pass CDatabaseManager a callback that does the reading or
 * writing on the path it is given.
 */
#include "AS_CommonBitmapDrawingLevel.h"

#include "BM_ZQVBitmap.h"
#include "CDatabaseManager.h"
#include "CPersistentType.h"
#include "GR_BitmapDrawingObj.h"

namespace {
CPersistentType<AS_CommonBitmapDrawingLevel> s_commonBitmapDrawingLevelType("AS_CommonBitmapDrawingLevel");
}

AS_CommonBitmapDrawingLevel::AS_CommonBitmapDrawingLevel(const UT_String& name, const AS_CommonLevelId& id)
    : AS_CommonDrawingLevel(name, id)
{
}

UT_String AS_CommonBitmapDrawingLevel::GetExtension() const
{
    return UT_String("tga");
}

UT_String AS_CommonBitmapDrawingLevel::GetSubDir() const
{
    return UT_String("Bitmap");
}

GR_DrawingObj* AS_CommonBitmapDrawingLevel::Create()
{
    return new GR_BitmapDrawingObj;
}

void AS_CommonBitmapDrawingLevel::Load(GR_DrawingObj* drawing, const UT_String& name)
{
    auto* bitmapDrawing = dynamic_cast<GR_BitmapDrawingObj*>(drawing);
    PL_FileSpec file;
    // A drawing of another kind or a name without a usable path is left unchanged, with no error.
    if (!bitmapDrawing || !GetFullFileSpec(name, file))
        return;
    if (!bitmapDrawing->GetBitmap())
        bitmapDrawing->SetBitmap(new BM_ZQVBitmap);
    BM_ZQVBitmap* bitmap = bitmapDrawing->GetBitmap();
    CDatabaseManager::LoadBitmapObj(file, [bitmap](const PL_FileSpec& path) { return bitmap->Load(path); });
}

bool AS_CommonBitmapDrawingLevel::Save(GR_DrawingObj* drawing, const UT_String& name, const AS_DopeSheetId&)
{
    PL_FileSpec file;
    if (!GetFullFileSpec(name, file)) {
        FailSaveForName(name);
        return false;
    }
    const auto* bitmapDrawing = dynamic_cast<const GR_BitmapDrawingObj*>(drawing);
    const BM_ZQVBitmap* bitmap = bitmapDrawing ? bitmapDrawing->GetBitmap() : nullptr;
    // Having nothing to write is no failure: unlike an unusable name, it leaves the save log
    // alone.
    if (!bitmap || !bitmap->GetBitmap())
        return false;
    CDatabaseManager::StoreBitmapObj(file, [bitmap](const PL_FileSpec& path) { return bitmap->Save(path); });
    return true;
}
