#pragma once
// Vector drawings of an SWF export: each drawing object becomes one shape
// (DefineShape3) holding every layer, made once from a cleaned-up copy and
// placed in every frame that shows it, and one static text (DefineText) per
// run of its text layers, whose glyphs join the movie's fonts. Colours come
// from the palettes of the colour context; solid and gradient colours are
// also recorded in the movie's palette information when it keeps one.

#include "AS_DopeSheetId.h"
#include "CM_ColorId_t.h"
#include "FL_DrawingOptimizer.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"
#include "VS_Matrix.h"
#include "flaMatrix.h"
#include "flaPoint.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class AS_DopeSheetDrawingObj;
class BM_Bitmap;
class AS_DrawingLevelObj;
class FL_ExportBitmap;
class FL_SizeReporter;
class GR_Color;
class GR_Contour;
class GR_Layer;
class GR_TextLayer;
class GR_VectorStroke;
class flaColor;
class flaColorXForm;
class flaFrame;
class flaGeometry;
class flaGlyphGeometry;
class flaMovie;
class flaStroke;
class flaSubGeometry;
class flaTextGeometry;

class FL_ExportDrawing
{
public:
    FL_ExportDrawing(flaMovie& movie, FL_ExportBitmap& bitmaps, CM_PaletteList const& palettes,
                     VS_Matrix const& m12, FL_SizeReporter* sizeReporter, AS_DopeSheetId const& scene);
    FL_ExportDrawing(FL_ExportDrawing const&) = delete;
    FL_ExportDrawing& operator=(FL_ExportDrawing const&) = delete;

    // The level's cell at cellFrame, exported; false when it places nothing.
    bool ExportLevel(flaFrame& frame, unsigned& depth, unsigned cellFrame, flaMatrix const& placement,
                     AS_DrawingLevelObj& level, unsigned costParent, flaColorXForm const& colourTransform,
                     int maskCount, float maxScale, bool merge);
    // Places the drawing's shape (made on first use) at depth, a mask
    // clipping the next maskCount - 1 depths; depth advances past it.
    bool ExportDrawing(flaFrame& frame, unsigned& depth, UT_String const& name,
                       AS_DopeSheetDrawingObj* drawing, flaMatrix const& placement, unsigned costParent,
                       flaColorXForm const& colourTransform, int maskCount, float maxScale, bool merge);

    CM_PaletteList const* GetPalette() const { return m_palettes; }
    AS_DopeSheetId const& GetDopeSheetId() const { return m_scene; }
    void SetColorContext(CM_PaletteList const& palettes, AS_DopeSheetId const& scene);
    void MergeDrawings(GR_VectorDrawingObj* source, GR_VectorDrawingObj* target, VS_Matrix const& matrix);

    // The outline of one character in the font, at the movie's units of a
    // glyph (1024 to the em at the movie's scale), filled with the colour;
    // false when the font has no outline for it.
    bool createGlyph(unsigned short character, unsigned font, bool bold, bool italic, long long colourId,
                     flaGlyphGeometry& glyph);

private:
    using TextPlacement = std::pair<flaTextGeometry*, flaMatrix>;

    // The drawing's text runs (made on first use), each with its matrix in
    // scene units before the drawing's placement.
    std::vector<TextPlacement> ExportTexts(GR_VectorDrawingObj& drawing, UT_String const& name,
                                           unsigned costParent);
    flaTextGeometry* ExportTextRun(GR_TextLayer const& layer, UT_String const& text, unsigned font, bool bold,
                                   bool italic, unsigned size, bool kerning, std::int32_t letterSpacing,
                                   long long colourId, std::int32_t position, UT_String const& name,
                                   unsigned costParent);
    // Optimised: the traversal order of the optimizer; otherwise (glyphs)
    // contour by contour.
    bool ExportLayer(flaGeometry& shape, GR_Layer* layer, bool optimised = true);
    void ExportContour(flaSubGeometry& group, std::set<GR_VectorStroke const*>& exported,
                       GR_Contour const& contour);
    void ExportOrderOptimizedStrokes(flaSubGeometry& group, std::vector<GR_StrokeAccess> const& order);
    flaColor* GetContourColor(UT_SharedPtr<GR_Color> const& colour, flaSubGeometry& group);
    flaColor* GetLineColor(GR_LineStyle const& style, flaSubGeometry& group);
    flaColor* ConvertColor(CM_ColorId_t const& id, GR_Color const* colour, float width,
                           flaSubGeometry& group);
    flaColor* ConvertBitmapColor(CM_ColorId_t const& id, BM_Bitmap const* bitmap, GR_Color const* colour,
                                 flaSubGeometry& group);
    flaMatrix GetMatrix(flaMatrix const& base, GR_Color const* colour) const;
    void AddColourToPaletteInformation(flaColor const& colour, bool isLine);
    flaPoint Map(GR_Point2d const& p) const;

    std::map<std::pair<std::int64_t, float>, flaColor*> m_lineColours;
    std::map<GR_Color const*, flaColor*> m_fillColours;
    std::map<AS_DopeSheetDrawingObj const*, flaGeometry*> m_shapes;
    // By text layer and the position of the run's first character.
    std::map<std::pair<GR_TextLayer const*, std::int32_t>, flaTextGeometry*> m_texts;
    std::map<GR_VectorDrawingObj const*, double> m_scaleFactors;
    FL_ExportBitmap& m_bitmaps;
    unsigned m_costCode = 0;
    CM_PaletteList const* m_palettes;
    flaMovie& m_movie;
    FL_DrawingOptimizer m_optimizer;
    VS_Matrix m_m12;
    FL_SizeReporter* m_sizeReporter;
    AS_DopeSheetId m_scene;
    // While glyphs are written: fills that find no colour are opaque black,
    // since the text's own colour is what shows.
    bool m_glyphs = false;
};
