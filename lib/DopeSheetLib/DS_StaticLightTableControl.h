#pragma once
// The drawings pinned on the static light table, drawn on the drawing
// view's canvas behind the edited drawing (underlay) or in front of it
// (overlay), in key order, washed out unless the preference
// "enableSLTShade" is off. The drawing view owns the control and binds it
// to its canvas; the dope sheet fills it.

#include "AS_DrawingKey.h"

#include <map>
#include <memory>

class AS_DopeSheetDrawingObj;
class CCanvas;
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
    // False when the key is not pinned.
    bool Remove_Element(AS_DrawingKey const& key);
    void RemoveAll();
    void OverUnderLayAll(bool overlay);
    void ShowHideAll(bool visible);
    ElementMap const& GetElements() const { return m_elements; }

    void DrawUnderlay(CGraphicOps& ops) { InternalDraw(ops, 0); }
    void DrawOverlay(CGraphicOps& ops) { InternalDraw(ops, 1); }

private:
    void InternalDraw(CGraphicOps& ops, unsigned int overlay);

    ElementMap m_elements;
    CCanvas* m_canvas = nullptr; // not owned
};
