/*
 * Builds a ready palette setup in one constructor: a scene, a palette in the list, the colours and
 * the texture, and last the drawing context that gets the list. Tests look the entries up by the
 * constants or change them through the public members.
 */
#pragma once
// A project palette list holding one entry of each kind, attached to a
// drawing context, for the tests that resolve colour ids.

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CGraphicOps.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"

#include <initializer_list>

namespace palettetest {

AS_DopeSheetId const kScene(1);
CM_ColorId_t const kRed(101);
CM_ColorId_t const kOtherRed(102); // the same red under another id
CM_ColorId_t const kLinear(103);
CM_ColorId_t const kCircular(104);
CM_ColorId_t const kTexture(105);
CM_ColorId_t const kHalfBlue(106); // half transparent
// The constructor adds nothing under this id, so it serves for lookups that should find no colour.
CM_ColorId_t const kUnknown(999);

class Palettes
{
public:
    explicit Palettes(GR_RendererAdaptor* renderer = nullptr) : ops(renderer)
    {
        list.AddNewScene(kScene);
        palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
        // Must be read before the first Add, because the colours, their markers and the texture
        // are created under this style.
        style = palette->GetCurrentStyleId();
        Add(kRed, CM_Color::kSolid, {CM_Rgba(255, 0, 0, 255)});
        Add(kOtherRed, CM_Color::kSolid, {CM_Rgba(255, 0, 0, 255)});
        Add(kLinear, CM_Color::kLinearGradient, {CM_Rgba(0, 0, 0, 255), CM_Rgba(255, 255, 255, 255)});
        Add(kCircular, CM_Color::kCircularGradient, {CM_Rgba(0, 0, 0, 255), CM_Rgba(255, 255, 255, 255)});
        Add(kHalfBlue, CM_Color::kSolid, {CM_Rgba(0, 0, 255, 128)});
        auto* image = new BM_PixelMap<BM_PixelRgba32>(64, 32);
        texture = new CM_Texture(style, UT_String("Wood"), image, true, kTexture);
        palette->AddColor(texture);
        ops.AttachPalettes(&list, kScene);
    }

    // Without where the colour goes into the fixture's own palette. The style is that palette's
    // current one in either case.
    CM_Color* Add(CM_ColorId_t const& id, CM_Color::enColorType type, std::initializer_list<CM_Rgba> markers,
                  CM_Palette* where = nullptr)
    {
        auto* color = new CM_Color(style, UT_String("c"), type, id, true);
        double t = 0.0;
        for (CM_Rgba const& marker : markers) {
            // Markers sit one apart from 0: a solid colour has one at 0, a gradient of two has
            // them at 0 and 1. A third would land at 2.
            color->AddColorMarker(style, CM_GradientData(t, marker, 0));
            t += 1.0;
        }
        (where ? where : palette)->AddColor(color);
        return color;
    }

    CM_PaletteList list{false};
    CM_Palette* palette = nullptr;
    CM_StyleId style;
    CM_Texture* texture = nullptr;
    // Declared after list and so destroyed before it, which keeps the attached list alive for as
    // long as the context exists.
    CGraphicOps ops;
};

} // namespace palettetest
