#pragma once
// One drawing pinned on the static light table: which drawing, under what
// name, with which palettes it is drawn, whether it shows and whether it
// lies over the drawing being edited or under it.

#include "AS_DrawingKey.h"
#include "UT_String.h"

class AS_DopeSheetDrawingObj;
class CM_PaletteList;

class DS_StaticLightTableElement
{
public:
    DS_StaticLightTableElement(AS_DopeSheetDrawingObj* drawing, AS_DrawingKey const& key,
                               UT_String const& name, unsigned long background, bool visible,
                               unsigned int overlay, CM_PaletteList const* palettes)
        : m_drawing(drawing), m_key(key), m_name(name), m_background(background), m_visible(visible),
          m_overlay(overlay), m_palettes(palettes)
    {
    }

    AS_DopeSheetDrawingObj* GetDrawing() const { return m_drawing; }
    AS_DrawingKey const& GetKey() const { return m_key; }
    UT_String const& GetName() const { return m_name; }
    void SetName(UT_String const& name) { m_name = name; }
    unsigned long GetBackground() const { return m_background; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // 1 in front of the edited drawing, 0 behind it.
    unsigned int GetOverlay() const { return m_overlay; }
    void SetOverlay(unsigned int overlay) { m_overlay = overlay; }
    CM_PaletteList const* GetPalettes() const { return m_palettes; }

private:
    AS_DopeSheetDrawingObj* m_drawing; // not owned
    AS_DrawingKey m_key;
    UT_String m_name;
    unsigned long m_background; // packed 0x00BBGGRR
    bool m_visible;
    unsigned int m_overlay;
    CM_PaletteList const* m_palettes; // not owned
};
