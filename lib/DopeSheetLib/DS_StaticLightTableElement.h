#pragma once
// One drawing pinned on the static light table: which drawing, under what
// name, with which palettes it is drawn, whether it shows and whether it
// lies over the drawing being edited or under it, and its thumbnail with
// the drawing's modification stamp it was made for.

#include "AS_DrawingKey.h"
#include "CThumbnail.h"
#include "GR_DrawingObjModif.h"
#include "UT_String.h"

#include <memory>

class AS_DopeSheetDrawingObj;
class CM_PaletteList;

class DS_StaticLightTableElement
{
public:
    // Takes the thumbnail.
    DS_StaticLightTableElement(AS_DopeSheetDrawingObj* drawing, AS_DrawingKey const& key,
                               CThumbnail* thumbnail, UT_String const& name, unsigned long background,
                               bool visible, GR_DrawingObjModif const& stamp, unsigned int overlay,
                               CM_PaletteList const* palettes)
        : m_thumbnail(thumbnail), m_drawing(drawing), m_key(key), m_name(name), m_stamp(stamp),
          m_background(background), m_visible(visible), m_overlay(overlay), m_palettes(palettes)
    {
    }

    CThumbnail* GetThumbnail() const { return m_thumbnail.get(); }
    void SetThumbnail(CThumbnail* thumbnail) { m_thumbnail.reset(thumbnail); }
    AS_DopeSheetDrawingObj* GetDrawing() const { return m_drawing; }
    AS_DrawingKey const& GetKey() const { return m_key; }
    UT_String const& GetName() const { return m_name; }
    void SetName(UT_String const& name) { m_name = name; }
    GR_DrawingObjModif const& GetStamp() const { return m_stamp; }
    void SetStamp(GR_DrawingObjModif const& stamp) { m_stamp = stamp; }
    unsigned long GetBackground() const { return m_background; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // 1 in front of the edited drawing, 0 behind it.
    unsigned int GetOverlay() const { return m_overlay; }
    void SetOverlay(unsigned int overlay) { m_overlay = overlay; }
    CM_PaletteList const* GetPalettes() const { return m_palettes; }

private:
    std::unique_ptr<CThumbnail> m_thumbnail;
    AS_DopeSheetDrawingObj* m_drawing; // not owned
    AS_DrawingKey m_key;
    UT_String m_name;
    GR_DrawingObjModif m_stamp;
    unsigned long m_background; // packed 0x00BBGGRR
    bool m_visible;
    unsigned int m_overlay;
    CM_PaletteList const* m_palettes; // not owned
};
