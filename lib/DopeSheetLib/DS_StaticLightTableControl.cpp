/*
 * Keeps a map of pinned drawings, one element per key, and draws the visible ones in two passes,
 * underlay and overlay. Adding an element renders its thumbnail and records the drawing's
 * modification stamp, which CheckDrawingUpdate later compares to find outdated thumbnails.
 * Thumbnails go through one shared image canvas and renderer. Changes to the table request a
 * repaint through Refresh_Canvas, while the two Check methods only report that thumbnails changed
 * and leave the repaint to their caller.
 */
#include "DS_StaticLightTableControl.h"

#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CCanvas.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DS_StaticLightTableElement.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "PR_Preferences.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"

namespace {
constexpr float kStaticLightTableWash = 0.7f;
} // namespace

namespace {

// Looks the scene up by id on each call, so no scene pointer is stored here. Null without a
// current project.
CDopeSheetObj* SLT_SceneOf(AS_DrawingKey const& key)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    return project ? project->GetDopeSheet(key.sceneId) : nullptr;
}

} // namespace

DS_StaticLightTableControl::DS_StaticLightTableControl()
    : m_imageCanvas(std::make_unique<SR_BitMapCanvasQImage>()),
      m_renderer(std::make_unique<SR_BitMapRenderer>(false, false, false, false, true, true, false))
{
    m_imageCanvas->SetBackground(VS_RGBA(255, 255, 255, 255));
}

// Defaulted here because the header only forward-declares the types held by unique_ptr, and
// deleting them needs the complete types included above.
DS_StaticLightTableControl::~DS_StaticLightTableControl() = default;

void DS_StaticLightTableControl::Refresh_Canvas()
{
    if (m_canvas)
        m_canvas->Invalidate();
}

// The caller owns the returned thumbnail; the callers here pass it straight to an element, whose
// unique_ptr takes it.
CThumbnail* DS_StaticLightTableControl::MakeThumbnail(AS_DopeSheetDrawingObj* drawing,
                                                      AS_DrawingKey const& key, unsigned long background,
                                                      CM_PaletteList const* palettes)
{
    auto* thumbnail = new CThumbnail;
    thumbnail->CreateThumbnail(m_imageCanvas.get(), m_renderer.get(), drawing, SLT_SceneOf(key), background,
                               kThumbnailWidth, kThumbnailHeight, palettes);
    return thumbnail;
}

DS_StaticLightTableElement*
DS_StaticLightTableControl::Add_Element(AS_DopeSheetDrawingObj* drawing, AS_DrawingKey const& key,
                                        UT_String const& name, unsigned long background,
                                        CM_PaletteList const* palettes, bool visible)
{
    if (!drawing)
        return nullptr;
    // A second pin of the same key leaves the existing element as it was, including its name,
    // background and visibility. Null here does not mean the drawing is absent from the table;
    // Find tells the two cases apart.
    if (m_elements.count(key)) {
        Refresh_Canvas();
        return nullptr;
    }
    GR_DrawingObj* object = drawing->GetDrawingObj();
    // Without a drawing object the stamp is one no drawing has.
    const GR_DrawingObjModif stamp = object ? object->GetModificationStamp() : GR_DrawingObjModif();
    // The overlay argument 0u makes a new element start behind the edited drawing, until
    // OverUnderLayAll(true) moves it in front.
    auto element = std::make_unique<DS_StaticLightTableElement>(
        drawing, key, MakeThumbnail(drawing, key, background, palettes), name, background, visible, stamp, 0u,
        palettes);
    // Taken before the move empties the unique_ptr. The map owns the element, and its address
    // holds through other insertions until the key is removed.
    DS_StaticLightTableElement* added = element.get();
    m_elements.emplace(key, std::move(element));
    Refresh_Canvas();
    return added;
}

DS_StaticLightTableElement* DS_StaticLightTableControl::Add_Element(AS_DrawingKey const& key,
                                                                    unsigned long background)
{
    CDopeSheetObj* scene = SLT_SceneOf(key);
    // A missing scene, or a level that is not a drawing level, gives a null level and so ends in
    // the null return below.
    auto* level = scene ? dynamic_cast<AS_DrawingLevelObj*>(scene->GetLevelPtr(key.levelId)) : nullptr;
    AS_DopeSheetDrawingObj* drawing = level ? level->GetDrawing(key.drawingId) : nullptr;
    if (!drawing)
        return nullptr;
    return Add_Element(drawing, key, drawing->GetName(), background, scene->GetPalList(), true);
}

DS_StaticLightTableElement* DS_StaticLightTableControl::Find(AS_DrawingKey const& key) const
{
    const auto it = m_elements.find(key);
    return it == m_elements.end() ? nullptr : it->second.get();
}

// Uses the palettes and background stored in the element. It neither updates the stamp nor
// repaints, so both are left to the callers.
void DS_StaticLightTableControl::Rethumbnail(DS_StaticLightTableElement& element)
{
    element.SetThumbnail(MakeThumbnail(element.GetDrawing(), element.GetKey(), element.GetBackground(),
                                       element.GetPalettes()));
}

void DS_StaticLightTableControl::AttachDetach_Drawing(DS_StaticLightTableElement* element,
                                                      CM_PaletteList const* palettes)
{
    // Accepts only the very element pinned under its key; another object with an equal key is
    // refused.
    if (!element || Find(element->GetKey()) != element)
        return;
    // The given palettes serve this thumbnail only. The element keeps its own for InternalDraw and
    // for later thumbnails.
    element->SetThumbnail(
        MakeThumbnail(element->GetDrawing(), element->GetKey(), element->GetBackground(), palettes));
    Refresh_Canvas();
}

void DS_StaticLightTableControl::ShowHideCurrent(AS_DrawingKey const& key)
{
    if (DS_StaticLightTableElement* element = Find(key))
        element->SetVisible(!element->IsVisible());
    Refresh_Canvas();
}

// With a key that is not pinned, no element matches and the whole table is hidden.
void DS_StaticLightTableControl::HideAllOthers(AS_DrawingKey const& key)
{
    for (auto& [other, element] : m_elements)
        element->SetVisible(other == key);
    Refresh_Canvas();
}

bool DS_StaticLightTableControl::CheckDrawingUpdate()
{
    bool changed = false;
    for (auto& [key, element] : m_elements) {
        GR_DrawingObj* object = element->GetDrawing() ? element->GetDrawing()->GetDrawingObj() : nullptr;
        // An element whose drawing has no drawing object keeps its last thumbnail. If it was
        // pinned that way it holds a default stamp, so the first object it receives differs and is
        // rendered.
        if (!object || object->GetModificationStamp() == element->GetStamp())
            continue;
        Rethumbnail(*element);
        element->SetStamp(object->GetModificationStamp());
        changed = true;
    }
    return changed;
}

// Stamps are not compared here, since the colour lives in a palette and not in the drawing. The
// stamp is still refreshed, which spares CheckDrawingUpdate a second render of the same state.
bool DS_StaticLightTableControl::CheckColorUpdate(CM_ColorId_t const& /*colour*/)
{
    bool changed = false;
    for (auto& [key, element] : m_elements) {
        GR_DrawingObj* object = element->GetDrawing() ? element->GetDrawing()->GetDrawingObj() : nullptr;
        if (!object)
            continue;
        Rethumbnail(*element);
        element->SetStamp(object->GetModificationStamp());
        changed = true;
    }
    return changed;
}

bool DS_StaticLightTableControl::Remove_Element(AS_DrawingKey const& key)
{
    // Erasing destroys the element with its thumbnail, so pointers obtained from Find or
    // Add_Element for this key end here.
    if (m_elements.erase(key) == 0)
        return false;
    Refresh_Canvas();
    return true;
}

void DS_StaticLightTableControl::RemoveAll()
{
    m_elements.clear();
    Refresh_Canvas();
}

void DS_StaticLightTableControl::OverUnderLayAll(bool overlay)
{
    for (auto& [key, element] : m_elements)
        element->SetOverlay(overlay ? 1u : 0u);
    Refresh_Canvas();
}

void DS_StaticLightTableControl::ShowHideAll(bool visible)
{
    for (auto& [key, element] : m_elements)
        element->SetVisible(visible);
    Refresh_Canvas();
}

void DS_StaticLightTableControl::InternalDraw(CGraphicOps& ops, unsigned int overlay)
{
    if (m_elements.empty())
        return;
    // Declared before the setter and so destroyed after it: the address handed to Set stays valid
    // for the setter's whole life. It applies to all elements of this pass.
    GR_GraphicOpsWashColorTransform wash(kStaticLightTableWash);
    GR_ColorTransformAutoSetter setter(ops);
    if (PR_Preferences::GetInstance().m_enableSLTShade)
        setter.Set(&wash);
    for (auto const& [key, element] : m_elements) {
        if (!element->IsVisible() || element->GetOverlay() != overlay)
            continue;
        // Each pinned drawing keeps the palettes of its own scene.
        CM_PaletteList const* previous = ops.AttachPalettes(element->GetPalettes(), ops.GetSceneId());
        if (GR_DrawingObj* object = element->GetDrawing()->GetDrawingObj())
            object->Draw(ops);
        // Puts back the palettes that were attached before this element, so neither the next
        // element nor the caller's later drawing uses this scene's colours.
        ops.AttachPalettes(previous, ops.GetSceneId());
    }
}
