/*
 * Turns a plug-in's requests for palettes, colours, gradients and textures into entries of the
 * project's palette list. The handles given out are the entries' own addresses, so Live looks a
 * palette handle up in the list before it is used. Two caches map a palette and a value to the
 * entry made for it, which lets a repeated request return the same entry. m_created notes the
 * palettes made since the last reset and decides how colours are searched and undone.
 * ResetUndoRedo has to close each file, since the caches hold plain pointers.
 */
#include "IM_PaletteManagerImpl.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_PaletteListData.h"
#include "CM_SingleVersionColor.h"
#include "CM_Texture.h"
#include "CUI_RemoveColorCommand.h"
#include "CUI_RemovePaletteCommand.h"
#include "IM_FrameworkImpl.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

AS_DopeSheetId PluginImportScene()
{
    // The current scene's id goes into the undo commands; without a project or a scene it is a
    // default id.
    CAnimationSetObj* project = IM_FrameworkImpl::GetInstance().GetProject();
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

CM_PaletteList* PluginPaletteList()
{
    return IM_FrameworkImpl::GetInstance().GetPaletteList();
}

UT_UndoRedoManager* PluginUndo()
{
    return IM_FrameworkImpl::GetInstance().GetUndoRedoManager();
}

int ClampedStopCount(const SDK_Gradient& gradient)
{
    // The count comes from the plug-in: -3 becomes 0, and a count above kMaxStops is cut to it, so
    // the loops over positions and colours stay in range.
    return std::clamp(gradient.stopCount, 0, SDK_Gradient::kMaxStops);
}

CM_Rgba RgbaOf(const SDK_RGBA& rgba)
{
    return CM_Rgba(rgba.red, rgba.green, rgba.blue, rgba.alpha);
}

} // namespace

CM_Palette* IM_PaletteManagerImpl::Live(SDK_Palette* palette) const
{
    CM_PaletteList* list = PluginPaletteList();
    CM_Palette* wanted = ToPalette(palette);
    if (!list || !wanted)
        return nullptr;
    // A handle is only trusted when the list holds it.
    const auto& palettes = list->GetPalettes();
    // Only addresses are compared; the handle is not dereferenced before it is found, so a palette
    // removed in the meantime gives null.
    return std::find(palettes.begin(), palettes.end(), wanted) != palettes.end() ? wanted : nullptr;
}

SDK_Palette* IM_PaletteManagerImpl::FindOrAddPalette(const char* name)
{
    CM_PaletteList* list = PluginPaletteList();
    if (!list)
        return nullptr;
    // A null name is treated as the empty name. A palette found here that is not in m_created
    // counts as the user's own: the reset leaves it alone, and its new colours get their own undo
    // steps.
    const UT_String wanted = UT_A2W(name ? name : "");
    for (CM_Palette* palette : list->GetPalettes())
        if (palette->GetName() == wanted)
            return reinterpret_cast<SDK_Palette*>(palette);
    return AddPalette(name);
}

SDK_Palette* IM_PaletteManagerImpl::AddPalette(const char* name)
{
    CM_PaletteList* list = PluginPaletteList();
    if (!list)
        return nullptr;
    // A second palette of the same name is not refused: the list supplies a free name, so the
    // result may be called otherwise than asked.
    const UT_String unique = list->GetUniqueName(UT_A2W(name ? name : ""));
    CM_Palette* palette =
        list->CreateNewPalette(unique, UT_LoadString(UT_String("IDS_IM_DEFAULT_PALETTE"), "IM_Strings"));
    if (UT_UndoRedoManager* undo = PluginUndo())
        undo->AddUndo(new CUI_RemovePaletteCommand(list, palette->GetId(), false, PluginImportScene()),
                      UT_LoadString(UT_String("IDS_IM_REMOVE_PALETTE"), "IM_Strings"));
    // From here until the reset, colours added to this palette record no undo step, and the
    // palette is removed if it stays empty.
    m_created.insert(palette);
    return reinterpret_cast<SDK_Palette*>(palette);
}

void IM_PaletteManagerImpl::AddColorUndo(const CM_Palette& palette, const CM_BaseColorObj& color) const
{
    // Undoing the creation of the palette takes its colours along, so a step for each colour would
    // be redundant.
    if (Created(&palette))
        return;
    CM_PaletteList* list = PluginPaletteList();
    if (UT_UndoRedoManager* undo = PluginUndo(); undo && list)
        undo->AddUndo(
            new CUI_RemoveColorCommand(list, palette.GetId(), color.m_id, PluginImportScene(), true),
            UT_LoadString(UT_String("IDS_IM_REMOVE_COLOR"), "IM_Strings"));
}

// Looks in three places, cheapest first: the cache, then the palette's own entries, then a new
// entry. The key is the four bytes, so colours that differ only in alpha are different colours.
SDK_ColorID* IM_PaletteManagerImpl::FindOrAddColor(SDK_Palette* handle, const SDK_RGBA& rgba)
{
    CM_Palette* palette = Live(handle);
    if (!palette)
        return nullptr;
    const RgbaKey key{rgba.red, rgba.green, rgba.blue, rgba.alpha};
    if (const auto hit = m_colors.find({palette, key}); hit != m_colors.end())
        return reinterpret_cast<SDK_ColorID*>(hit->second);
    // A palette made for this file got its solid colours through AddColor, which caches them, so a
    // miss in the cache is final. An older palette may hold colours the cache has not seen.
    if (!Created(palette)) {
        const CM_StyleId style = palette->GetCurrentStyleId();
        for (CM_BaseColorObj* entry : *palette) {
            // Textures, gradients and corrections cannot stand for a plain colour. The comparison
            // uses the palette's current style, as a colour may differ between styles.
            if (entry->GetKindOfColor() != CM_BaseColorObj::kColor || entry->IsCorrection())
                continue;
            const auto* color = dynamic_cast<const CM_Color*>(entry);
            if (color && color->GetColorType() == CM_Color::kSolid &&
                color->GetColor(style) == RgbaOf(rgba)) {
                // Remembered, so that the next request for this colour skips the walk through the
                // palette.
                m_colors[{palette, key}] = entry;
                return reinterpret_cast<SDK_ColorID*>(entry);
            }
        }
    }
    return AddColor(handle, rgba);
}

SDK_ColorID* IM_PaletteManagerImpl::AddColor(SDK_Palette* handle, const SDK_RGBA& rgba)
{
    CM_Palette* palette = Live(handle);
    if (!palette)
        return nullptr;
    CM_SingleVersionColor single(UT_String("Color"), CM_Color::kSolid, CM_ColorId_t(), false);
    // A solid colour is a single marker at position 0. It is built in a temporary colour, whose
    // values are then copied into the entry the palette receives.
    single.GetColor().AddColorMarker(single.GetStyle(), CM_GradientData(0.0, RgbaOf(rgba), 0));
    auto* entry =
        new CM_Color(single.GetStyle(), UT_String("Color"), CM_Color::kSolid, CM_ColorId_t(), false);
    entry->CopyValues(single.GetColor());
    palette->AddColor(entry);
    // Adding the same value again makes another entry, and the cache then points to the newest
    // one.
    m_colors[{palette, RgbaKey{rgba.red, rgba.green, rgba.blue, rgba.alpha}}] = entry;
    AddColorUndo(*palette, *entry);
    return reinterpret_cast<SDK_ColorID*>(entry);
}

IM_PaletteManagerImpl::GradientKey IM_PaletteManagerImpl::KeyOf(const SDK_Gradient& gradient)
{
    GradientKey key;
    // The type is reduced to the same two cases AddGradient knows, so types 1 and 2 share a key.
    std::get<0>(key) = gradient.type != 0;
    for (int k = 0; k < ClampedStopCount(gradient); ++k) {
        std::get<1>(key).push_back(gradient.positions[k]);
        const SDK_RGBA& c = gradient.colors[k];
        std::get<2>(key).push_back(RgbaKey{c.red, c.green, c.blue, c.alpha});
    }
    return key;
}

SDK_GradientID* IM_PaletteManagerImpl::FindOrAddGradient(SDK_Palette* handle, const SDK_Gradient& gradient)
{
    CM_Palette* palette = Live(handle);
    if (!palette)
        return nullptr;
    // Finds gradients added since the last reset; unlike FindOrAddColor, it does not search those
    // the palette already held.
    if (const auto hit = m_gradients.find({palette, KeyOf(gradient)}); hit != m_gradients.end())
        return reinterpret_cast<SDK_GradientID*>(hit->second);
    return AddGradient(handle, gradient);
}

SDK_GradientID* IM_PaletteManagerImpl::AddGradient(SDK_Palette* handle, const SDK_Gradient& gradient)
{
    CM_Palette* palette = Live(handle);
    if (!palette)
        return nullptr;
    const auto type = gradient.type != 0 ? CM_Color::kLinearGradient : CM_Color::kCircularGradient;
    CM_SingleVersionColor single(UT_String("Gradient"), type, CM_ColorId_t(), false);
    for (int k = 0; k < ClampedStopCount(gradient); ++k) {
        // Clamping leaves a NaN as it is, and the comparison of position with itself below fails
        // for NaN alone, which turns it into 0. A position of 1.5 becomes 1.
        const double position = std::clamp(static_cast<double>(gradient.positions[k]), 0.0, 1.0);
        single.GetColor().AddColorMarker(
            single.GetStyle(),
            CM_GradientData(position == position ? position : 0.0, RgbaOf(gradient.colors[k]), 0));
    }
    auto* entry = new CM_Color(single.GetStyle(), UT_String("Gradient"), type, CM_ColorId_t(), false);
    entry->CopyValues(single.GetColor());
    palette->AddColor(entry);
    m_gradients[{palette, KeyOf(gradient)}] = entry;
    AddColorUndo(*palette, *entry);
    return reinterpret_cast<SDK_GradientID*>(entry);
}

SDK_TextureID* IM_PaletteManagerImpl::AddTexture(SDK_Palette* handle, int width, int height,
                                                 const SDK_RGBA* pixels, bool tiled)
{
    CM_Palette* palette = Live(handle);
    constexpr int kLargestTextureSide = 16384;
    // The sides are limited before the image is allocated: the largest one, 16384 by 16384 at 4
    // bytes a pixel, takes 1 GiB.
    if (!palette || !pixels || width <= 0 || height <= 0 || width > kLargestTextureSide ||
        height > kLargestTextureSide)
        return nullptr;
    auto* image = new BM_PixelMap<BM_PixelRgba32>(static_cast<std::uint32_t>(width),
                                                  static_cast<std::uint32_t>(height));
    // Copied row by row because the image's rows may be longer than width * 4 bytes, while the
    // plug-in's pixels are packed. The offsets are computed as size_t, so a large image does not
    // overflow an int.
    for (int y = 0; y < height; ++y)
        std::memcpy(image->GetBuffer() + static_cast<std::size_t>(y) * image->GetRowBytes(),
                    pixels + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width) * 4);
    auto* texture =
        new CM_Texture(palette->GetCurrentStyleId(), UT_String("Texture"), image, tiled, CM_ColorId_t());
    palette->AddColor(texture);
    return reinterpret_cast<SDK_TextureID*>(texture);
}

void IM_PaletteManagerImpl::ResetUndoRedo()
{
    CM_PaletteList* list = PluginPaletteList();
    if (list) {
        const auto& palettes = list->GetPalettes();
        for (const CM_Palette* created : m_created) {
            // An undo may have removed the palette already. The list is searched again for each
            // one, as RemovePalette changes it, and the pointer is used only after it is found.
            if (std::find(palettes.begin(), palettes.end(), created) == palettes.end())
                continue;
            const CM_ColorId_t id = created->GetId();
            if (created->GetCount() == 0)
                list->RemovePalette(id);
            else
                list->Notify(CM_PaletteListData::kPaletteAdded, id);
        }
    }
    // A palette that stays counts as an existing one for the next file: its colours are searched,
    // and new ones get their own undo steps.
    m_created.clear();
    m_colors.clear();
    m_gradients.clear();
}
