#pragma once
// The drawings pinned on the static light table, drawn on the drawing
// view's canvas behind the edited drawing (underlay) or in front of it
// (overlay), in key order, washed out unless the preference
// "enableSLTShade" is off. The drawing view owns the control and binds it
// to its canvas; the dope sheet fills it.

#include "AS_DrawingKey.h"
#include "CM_ColorId_t.h"

#include <map>
#include <memory>

class AS_DopeSheetDrawingObj;
class CCanvas;
class CThumbnail;
class SR_BitMapCanvasQImage;
class SR_BitMapRenderer;
class CGraphicOps;
class CM_PaletteList;
class DS_StaticLightTableElement;
class UT_String;

class DS_StaticLightTableControl
{
public:
    using ElementMap = std::map<AS_DrawingKey, std::unique_ptr<DS_StaticLightTableElement>>;

    DS_StaticLightTableControl();
    virtual ~DS_StaticLightTableControl();
    DS_StaticLightTableControl(DS_StaticLightTableControl const&) = delete;
    DS_StaticLightTableControl& operator=(DS_StaticLightTableControl const&) = delete;

    // Not owned; none unbinds.
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    CCanvas* GetCanvas() const { return m_canvas; }
    // Asks the canvas for a repaint when one is set.
    void Refresh_Canvas();

    // Pins a drawing behind the edited one; none without a drawing or when
    // the key is already pinned.
    DS_StaticLightTableElement* Add_Element(AS_DopeSheetDrawingObj* drawing, AS_DrawingKey const& key,
                                            UT_String const& name, unsigned long background,
                                            CM_PaletteList const* palettes, bool visible);
    // The drawing of the key in the current project, under its own name and
    // with its scene's palettes, visible.
    DS_StaticLightTableElement* Add_Element(AS_DrawingKey const& key, unsigned long background);
    // False when the key is not pinned.
    bool Remove_Element(AS_DrawingKey const& key);
    void RemoveAll();
    // A new thumbnail for a pinned element (its drawing was cleared,
    // restored or recoloured).
    void AttachDetach_Drawing(DS_StaticLightTableElement* element, CM_PaletteList const* palettes);
    void OverUnderLayAll(bool overlay);
    void ShowHideAll(bool visible);
    void ShowHideCurrent(AS_DrawingKey const& key);
    // That element visible, every other hidden.
    void HideAllOthers(AS_DrawingKey const& key);
    // New thumbnails for the drawings changed since theirs were made; true
    // when any was made.
    bool CheckDrawingUpdate();
    // New thumbnails for every drawing there is, whatever colour changed.
    bool CheckColorUpdate(CM_ColorId_t const& colour);
    DS_StaticLightTableElement* Find(AS_DrawingKey const& key) const;

    static constexpr int kThumbnailWidth = 64;
    static constexpr int kThumbnailHeight = 61;
    ElementMap const& GetElements() const { return m_elements; }

    void DrawUnderlay(CGraphicOps& ops) { InternalDraw(ops, 0); }
    void DrawOverlay(CGraphicOps& ops) { InternalDraw(ops, 1); }

private:
    void InternalDraw(CGraphicOps& ops, unsigned int overlay);
    CThumbnail* MakeThumbnail(AS_DopeSheetDrawingObj* drawing, AS_DrawingKey const& key,
                              unsigned long background, CM_PaletteList const* palettes);
    void Rethumbnail(DS_StaticLightTableElement& element);

    ElementMap m_elements;
    CCanvas* m_canvas = nullptr; // not owned
    std::unique_ptr<SR_BitMapCanvasQImage> m_imageCanvas;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
};
