#include "DS_StaticLightTableControl.h"

#include "AS_DopeSheetDrawingObj.h"
#include "CCanvas.h"
#include "CGraphicOps.h"
#include "DS_StaticLightTableElement.h"
#include "GR_ColorTransformAutoSetter.h"
#include "GR_DrawingObj.h"
#include "GR_GraphicOpsWashColorTransform.h"
#include "PR_Preferences.h"

namespace {
constexpr float kStaticLightTableWash = 0.7f;
} // namespace

DS_StaticLightTableControl::DS_StaticLightTableControl() = default;

DS_StaticLightTableControl::~DS_StaticLightTableControl() = default;

void DS_StaticLightTableControl::Refresh_Canvas()
{
    if (m_canvas)
        m_canvas->Invalidate();
}

DS_StaticLightTableElement*
DS_StaticLightTableControl::Add_Element(AS_DopeSheetDrawingObj* drawing, AS_DrawingKey const& key,
                                        UT_String const& name, unsigned long background,
                                        CM_PaletteList const* palettes, bool visible)
{
    if (!drawing)
        return nullptr;
    auto element =
        std::make_unique<DS_StaticLightTableElement>(drawing, key, name, background, visible, 0u, palettes);
    auto const [entry, added] = m_elements.try_emplace(key, std::move(element));
    Refresh_Canvas();
    return added ? entry->second.get() : nullptr;
}

bool DS_StaticLightTableControl::Remove_Element(AS_DrawingKey const& key)
{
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
        ops.AttachPalettes(previous, ops.GetSceneId());
    }
}
