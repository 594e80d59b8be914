/*
 * Collects the colours, gradients and textures of an import into one palette and hands back ids
 * and GR_Color objects that refer to the entries. Solid colours are also kept in a list that can
 * be searched by CMYK or RGBA, so that a caller can look one up before inserting it. Gradients go
 * in two steps: their definition is stored by name, then each use makes an entry from it. The
 * palette belongs to the palette list; this class announces it, registers its removal for undo,
 * and removes a new one that is still empty at destruction.
 */
#include "IM_ColorPalette.h"

#include "BM_Bitmap.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CM_PaletteListData.h"
#include "CM_SingleVersionColor.h"
#include "CM_Texture.h"
#include "CUI_RemovePaletteCommand.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>

namespace {

AS_DopeSheetId ImportPaletteScene()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = project ? project->GetCurrentDopeSheet() : nullptr;
    return scene ? scene->GetDopeSheetId() : AS_DopeSheetId();
}

} // namespace

// Black lowers the white level, and each ink is subtracted from what remains, down to 0. With
// black 55 the level is 200, so cyan 50 gives red 150 and cyan 220 gives red 0. Alpha is 255 in
// each case.
CM_Rgba IM_CMYK::CmykToRgba() const
{
    if (black == 0)
        return CM_Rgba(static_cast<unsigned char>(255 - cyan), static_cast<unsigned char>(255 - magenta),
                       static_cast<unsigned char>(255 - yellow), 255);
    if (black == 255)
        return CM_Rgba(0, 0, 0, 255);
    const int white = 255 - black;
    const auto part = [white](unsigned char component) {
        return static_cast<unsigned char>(component > white ? 0 : white - component);
    };
    return CM_Rgba(part(cyan), part(magenta), part(yellow), 255);
}

// An adopted palette keeps m_newPalette false, which bars DeletePalette from removing it, and its
// colours are loaded for lookup. With neither a palette nor a list there is no palette, and the
// insert methods for entries then report failure.
IM_ColorPalette::IM_ColorPalette(const UT_String& name, CM_PaletteList* paletteList,
                                 UT_UndoRedoManager* undoManager, CM_Palette* palette)
    : m_name(name), m_paletteList(paletteList), m_undoManager(undoManager)
{
    if (palette) {
        m_palette = palette;
        m_paletteId = palette->GetId();
        m_newPalette = false;
        CopyPaletteToList();
        return;
    }
    if (!m_paletteList)
        return;
    m_name = m_paletteList->GetUniqueName(name);
    m_palette = m_paletteList->CreateNewPalette(
        m_name, UT_LoadString(UT_String("IDS_IM_DEFAULT_PALETTE"), "IM_Strings"));
    m_paletteId = m_palette->GetId();
    m_newPalette = true;
}

IM_ColorPalette::~IM_ColorPalette()
{
    m_colors.clear();
    m_gradients.clear();
    if (!m_palette)
        return;
    // Undo may have taken the palette away meanwhile: only the list knows.
    const bool known = !m_paletteList || m_paletteList->GetPalette(m_paletteId) == m_palette;
    if (!known) {
        m_palette = nullptr;
        return;
    }
    if (m_palette->GetCount() == 0) {
        // Makes DeletePalette send its two notifications for the empty palette as well, provided
        // there is a list to send them.
        m_announced = m_paletteList != nullptr;
        DeletePalette();
    }
}

// Numbers run through the whole import and are shared by solid colours, gradients and textures.
UT_String IM_ColorPalette::NextEntryName()
{
    return UT_FormatMessage("%i", m_nameCounter++);
}

bool IM_ColorPalette::IsInMap(const IM_CMYK* cmyk) const
{
    return static_cast<bool>(GetSmartPtrFromMap(cmyk));
}

bool IM_ColorPalette::IsInMap(const CM_Rgba* rgba) const
{
    return static_cast<bool>(GetSmartPtrFromMap(rgba));
}

// Containers known only by RGBA are passed over, even if their colour would equal the converted
// CMYK.
UT_SharedPtr<GR_Color> IM_ColorPalette::GetSmartPtrFromMap(const IM_CMYK* cmyk) const
{
    if (!cmyk)
        return nullptr;
    for (const auto& container : m_colors)
        if (container->GetCmyk() && *container->GetCmyk() == *cmyk)
            return container->GetColor();
    return nullptr;
}

// The list is searched from the newest, so among equal colours the last one inserted is found.
UT_SharedPtr<GR_Color> IM_ColorPalette::GetSmartPtrFromMap(const CM_Rgba* rgba) const
{
    if (!rgba)
        return nullptr;
    for (const auto& container : m_colors)
        if (*container->GetRgba() == *rgba)
            return container->GetColor();
    return nullptr;
}

// Does not look for duplicates; a caller that wants distinct entries asks IsInMap first. When both
// values are given, the RGBA sets the entry's colour and the CMYK is kept just for lookup.
bool IM_ColorPalette::InsertIntoMapAndPalette(const UT_String& name, const IM_CMYK* cmyk, const CM_Rgba* rgba)
{
    if (!m_palette || (!cmyk && !rgba))
        return false;
    std::unique_ptr<IM_CMYK> copy = cmyk ? std::make_unique<IM_CMYK>(*cmyk) : nullptr;
    const CM_Rgba value = rgba ? *rgba : cmyk->CmykToRgba();
    const UT_String entryName = name.empty() ? NextEntryName() : name;

    CM_SingleVersionColor single(entryName, CM_Color::kSolid, CM_ColorId_t(), false);
    single.GetColor().AddColorMarker(single.GetStyle(), CM_GradientData(0.0, value, 0));
    auto* entry = new CM_Color(single.GetStyle(), entryName, CM_Color::kSolid, CM_ColorId_t(), false);
    entry->CopyValues(single.GetColor());
    m_palette->AddColor(entry);

    m_lastColorId = entry->m_id;
    m_colors.push_front(std::make_unique<IM_ColorContainer>(
        std::move(copy), value, UT_SharedPtr<GR_Color>(new GR_Color(entry->m_id)), entryName));
    return true;
}

// The entry is not added to m_colors, so later lookups do not find it. Each call uses up two
// numbers, one for the temporary colour and one for the entry: on a fresh palette the first entry
// is named 2, the next 4.
std::pair<CM_BaseColorObj*, CM_ColorId_t> IM_ColorPalette::InsertIntoPalette(const CM_Rgba* rgba)
{
    if (!m_palette || !rgba)
        return {nullptr, CM_ColorId_t(-1)};
    CM_SingleVersionColor single(NextEntryName(), CM_Color::kSolid, CM_ColorId_t(), false);
    single.GetColor().AddColorMarker(single.GetStyle(), CM_GradientData(0.0, *rgba, 0));
    auto* entry = new CM_Color(single.GetStyle(), NextEntryName(), CM_Color::kSolid, CM_ColorId_t(), false);
    entry->CopyValues(single.GetColor());
    m_palette->AddColor(entry);
    return {entry, entry->m_id};
}

std::pair<CM_BaseColorObj*, CM_ColorId_t> IM_ColorPalette::InsertTextureIntoPalette(const BM_Bitmap& bitmap)
{
    // The dropped number keeps textures in step with the other inserts that use two. Both are
    // taken before the checks, so a failed call advances the counter too.
    NextEntryName();
    const UT_String name = NextEntryName();
    if (!m_palette)
        return {nullptr, CM_ColorId_t(-1)};
    BM_Bitmap* image = bitmap.Duplicate();
    if (!image)
        return {nullptr, CM_ColorId_t(-1)};
    auto* texture = new CM_Texture(m_palette->GetCurrentStyleId(), name, image, false);
    m_palette->AddColor(texture);
    return {texture, texture->m_id};
}

// The name must have been stored with InsertIntoGradMap before. Each call adds another entry, even
// for the same name, and the matrix goes into the returned colour, not into the entry. On failure
// color is left as it was.
bool IM_ColorPalette::InsertGradientIntoPalette(const GR_Matrix2x3& matrix, const UT_String& name,
                                                UT_SharedPtr<GR_Color>& color)
{
    const IM_GradientContainer* container = GetContainerFromMap(name);
    if (!container || !m_palette)
        return false;
    // Kind 2 is circular; other values count as linear.
    const auto kind = container->GetKind() == 2 ? CM_Color::kCircularGradient : CM_Color::kLinearGradient;
    CM_SingleVersionColor single(NextEntryName(), kind, CM_ColorId_t(), false);
    for (const CM_GradientData& stop : container->GetStops())
        single.GetColor().AddColorMarker(single.GetStyle(), stop);
    auto* entry = new CM_Color(single.GetStyle(), NextEntryName(), kind, CM_ColorId_t(), false);
    entry->CopyValues(single.GetColor());
    m_palette->AddColor(entry);
    m_lastColorId = entry->m_id;
    color = UT_SharedPtr<GR_Color>(new GR_Color(entry->m_id, matrix));
    return static_cast<bool>(color);
}

IM_GradientContainer* IM_ColorPalette::GetContainerFromMap(const UT_String& name) const
{
    const auto it = m_gradients.find(name);
    return it == m_gradients.end() ? nullptr : it->second.get();
}

// A second container under the same name replaces the first and frees it, which ends pointers got
// from GetContainerFromMap. Of eleven stops the last three are dropped.
void IM_ColorPalette::InsertIntoGradMap(const UT_String& name, IM_GradientContainer* container)
{
    std::unique_ptr<IM_GradientContainer> owned(container);
    if (!owned)
        return;
    while (owned->GetStops().size() > kMaxGradientStops)
        owned->GetStops().pop_back();
    m_gradients[name] = std::move(owned);
}

// Returns false while the palette is empty, so it can be called after each insert; the first call
// with an entry present announces it, and later ones do nothing.
bool IM_ColorPalette::UpdatePaletteList()
{
    if (!m_palette || !m_paletteList || m_announced || m_palette->GetCount() == 0)
        return false;
    m_paletteList->Notify(CM_PaletteListData::kPaletteAdded, m_palette->GetId());
    m_announced = true;
    return true;
}

void IM_ColorPalette::AddUndoCommand()
{
    if (!m_palette || !m_paletteList || !m_undoManager)
        return;
    m_undoManager->AddUndo(
        new CUI_RemovePaletteCommand(m_paletteList, m_palette->GetId(), false, ImportPaletteScene()),
        UT_LoadString(UT_String("IDS_IM_REMOVE_PALETTE"), "IM_Strings"));
}

void IM_ColorPalette::DeletePalette()
{
    if (!m_newPalette || !m_palette || !m_paletteList)
        return;
    // The id is copied now because the palette may not be read after its removal. Listeners hear
    // of the removal once before it, while the palette is still there, and once after.
    const CM_ColorId_t id = m_palette->GetId();
    if (m_announced)
        m_paletteList->Notify(CM_PaletteListData::kPaletteAboutToGo, id);
    m_paletteList->RemovePalette(id);
    m_palette = nullptr;
    if (m_announced)
        m_paletteList->Notify(CM_PaletteListData::kPaletteRemoved, id);
    m_announced = false;
}

// The colours are taken in the palette's current style and stored without a CMYK, so just the RGBA
// lookups can find them.
void IM_ColorPalette::CopyPaletteToList()
{
    if (!m_palette)
        return;
    const CM_StyleId style = m_palette->GetCurrentStyleId();
    for (CM_BaseColorObj* entry : *m_palette) {
        if (entry->GetKindOfColor() != CM_BaseColorObj::kColor)
            continue;
        const auto* color = dynamic_cast<const CM_Color*>(entry);
        if (!color)
            continue;
        m_colors.push_front(std::make_unique<IM_ColorContainer>(
            nullptr, color->GetColor(style), UT_SharedPtr<GR_Color>(new GR_Color(entry->m_id)),
            entry->m_name));
    }
}
