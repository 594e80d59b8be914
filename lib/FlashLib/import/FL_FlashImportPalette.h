#pragma once
// The colours of imported shapes as palette colours of the scene. A movie
// written by this program names each style's palette colour in its private
// tag: that colour is put back, under its id, into a palette of its name,
// unless the project has it already. Other colours go into one default
// palette named after the import, equal colours (matrices aside) sharing one
// entry. The drawing import then asks for each style's colour reference,
// with the matrix that lays a gradient or texture on the drawing.

#include "AS_DopeSheetId.h"
#include "CM_ColorId_t.h"
#include "GR_Color.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"
#include "flaColor.h"

#include <map>
#include <memory>
#include <vector>

class CM_BaseColorObj;
class CM_Palette;
class CM_PaletteList;
class VS_Matrix;
class flaGeometry;
class flaMovie;

class FL_FlashImportPalette
{
public:
    using MainColorMap = std::map<flaColor, CM_BaseColorObj*, flaColor::LessIgnoreMatrix>;
    struct PaletteStatus
    {
        CM_Palette* palette = nullptr;
        bool existed = false;
    };

    FL_FlashImportPalette(flaMovie const& movie, CM_PaletteList& palettes, const UT_String& name,
                          const AS_DopeSheetId& scene);

    // The palette colours of every style of the shape, lines before fills.
    void ImportShape(flaGeometry const& shape);
    // The reference of a style's colour (none for none or an unknown colour).
    UT_SharedPtr<GR_Color> ConvertColor(flaColor const* colour, VS_Matrix const& matrix);
    // After every shape: its references are not shared with the next one.
    void ClearTemporaryMap() { m_temporary.clear(); }
    // Removes an empty palette, announces the new ones; the lists get the
    // palettes made and the colours added to palettes already there.
    void FinalizeImport(std::vector<CM_ColorId_t>& createdPalettes, std::vector<CM_ColorId_t>& addedColours);

    // What has been made so far, for taking it back after a failure.
    void GetMadeSoFar(std::vector<CM_ColorId_t>& createdPalettes,
                      std::vector<CM_ColorId_t>& addedColours) const;

    // The matrix repair of a singular colour matrix, origin kept.
    static GR_Matrix2x3 Repair(GR_Matrix2x3 const& m);

private:
    void AddOne(flaColor const& colour);
    PaletteStatus& GetPalette(void const* key, UT_String const& paletteName);
    CM_BaseColorObj* MakeColour(flaColor const& colour, void const* entry, CM_Palette& palette);
    UT_String GetNextName() { return UT_String(std::to_string(m_counter++)); }

    MainColorMap m_main;
    std::map<flaColor const*, UT_SharedPtr<GR_Color>> m_temporary;
    CM_PaletteList& m_palettes;
    AS_DopeSheetId m_scene;
    // Keyed by the tag's palette; none for the default palette.
    std::map<void const*, PaletteStatus> m_paletteMap;
    std::vector<CM_ColorId_t> m_added;
    flaMovie const& m_movie;
    UT_String m_name;
    int m_counter = 0;
};
