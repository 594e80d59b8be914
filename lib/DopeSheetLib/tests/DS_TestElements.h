#pragma once
// A drawing element whose cells show the named drawings ("" an empty cell),
// added in front of the scene's elements; with pictures each drawing is a
// small red image.

#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CDopeSheetObj.h"
#include "GR_BitmapDrawingObj.h"

#include <initializer_list>

// Only the elements a case makes.
inline void DS_RemoveAllElements(CDopeSheetObj* scene)
{
    AS_SPCompositionOrder* order = scene->GetSPCompositionOrder();
    while (order->GetSize() > 0)
        order->DeleteLevel(0, true);
}

inline AS_VectorGraphicLevelObj* DS_AddTestElement(CDopeSheetObj* scene, const char* name,
                                                   std::initializer_list<const char*> cells, bool pictures)
{
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId());
    scene->AddLevel(level);
    unsigned frame = 0;
    for (const char* cell : cells) {
        if (*cell) {
            AS_DopeSheetDrawingObj* drawing = level->GetDrawing(UT_String(cell));
            if (!drawing) {
                drawing = level->GetDrawing(level->CreateDrawing());
                drawing->SetNameSuffix(UT_String(cell));
                if (pictures) {
                    auto* picture = new BM_PixelMap<BM_PixelBgra32>(10, 10);
                    for (std::uint32_t y = 0; y < 10; ++y)
                        for (std::uint32_t x = 0; x < 10; ++x)
                            picture->SetPixelAt(x, y, BM_PixelBgra32{0, 0, 255, 255});
                    drawing->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(picture)));
                }
            }
            level->SetCellDrawingId(drawing->GetDrawingId(), frame);
        }
        ++frame;
    }
    return level;
}
