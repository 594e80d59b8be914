#pragma once
// The reader of Illustrator files (the PostScript form of versions 5 to 8)
// and FreeHand PostScript exports: every path with its fill, stroke colour,
// width and gradient becomes strokes of a new drawing in a new cell of the
// current element, the colours and gradients one new palette. Text, rasters
// and swatches are left out and listed to the user.

#include "AS_CellIterator.h"
#include "GR_BezierPath2d.h"
#include "GR_Color.h"
#include "GR_LineStyle.h"
#include "GR_Matrix2x3.h"
#include "PL_FileSpec.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAnimationSetObj;
class CM_PaletteList;
class CM_Rgba;
class GR_StrokeData;
class GR_VectorDrawingObj;
class IM_CMYK;
class IM_ColorPalette;
class UT_Progress;
class UT_UndoRedoManager;

class IM_IllustratorAi
{
public:
    enum eFileType { eNotRecognised = 0, eIllustrator = 1, eFreeHand = 2 };
    enum eColorStyle { eStrokeColor = 1, eFillColor = 2 };

    struct StrokeContainer
    {
        std::unique_ptr<GR_StrokeData> data;
        bool compound = false;
    };

    // The parser's actions work on this object while a parse runs.
    static IM_IllustratorAi* g_pIMAiObj;
    // The line end of the file being read: 10, or 13 without any line feed.
    static int g_cEOLtoken;

    IM_IllustratorAi(const AS_CellIterator& position, const std::vector<PL_FileSpec>& files,
                     CAnimationSetObj* project);
    virtual ~IM_IllustratorAi();

    IM_IllustratorAi(const IM_IllustratorAi&) = delete;
    IM_IllustratorAi& operator=(const IM_IllustratorAi&) = delete;

    bool IsValid() const { return m_valid; }
    // The number of files imported.
    int Import(bool openUndoMark, UT_Progress* progress, bool preserveLayers);
    // Where the next file's cell would go.
    const AS_CellIterator& GetCellPosition() const { return m_cellPosition; }

    bool IsPdfFile();
    bool ReadHeaderTokens(eFileType& type);
    void InsertIntoCell(AS_CellIterator& position);
    GR_VectorDrawingObj* InsertIntoDrawing(AS_CellIterator& position);

    void SetColor(eColorStyle style, const CM_Rgba* rgba);
    void SetColor(eColorStyle style, const IM_CMYK* cmyk, const CM_Rgba* rgba);
    void SetStrokeColor(const UT_SharedPtr<GR_Color>& color);
    void SetLineType(int type);
    void SetLineWidth(float width);
    void SetCompound(bool compound) { m_compound = compound; }
    void InsertPointIntoPath(double x, double y, bool onCurve);
    void RepeatPointOnPath(bool onCurve);
    void ClearPath() { m_path.Clear(); }
    void AddCurveToList(bool fill, bool stroke);
    void ProcessGradient(const char* name, float xOrigin, float yOrigin, float angle, float length,
                         const GR_Vector2d& ab, const GR_Vector2d& cd, const GR_Point2d& t);
    bool ExtractGradientInfo(const UT_String& name);
    static int GetColorStyleFromString(const std::string& line);
    void AddErrorMsg(const UT_String& text);
    void cleanUp();

    const std::vector<UT_String>& GetUnsupportedFeatures() const { return m_unsupported; }
    const std::list<std::pair<StrokeContainer*, StrokeContainer*>>& GetStrokeList() const
    {
        return m_strokes;
    }
    IM_ColorPalette* GetPalette() const { return m_palette.get(); }
    const GR_LineStyle& GetLineStyle() const { return m_lineStyle; }
    const UT_SharedPtr<GR_Color>& GetFillColor() const { return m_fillColor; }

    // The colour byte of a component in 0 to 1; out-of-range values clamp.
    static unsigned char ColorByte(double component);

    // The largest file read; far past any real drawing.
    static constexpr unsigned long long kMaxFileBytes = 256ull << 20;

private:
    enum ParseOutcome { eAccepted = 0, eSyntaxError = 1, eExhausted = 2 };
    // The current file opened for reading, or null when it is no regular
    // file within the limit.
    std::FILE* OpenInput() const;
    int ParseCurrentFile(std::int64_t start);
    void Warn(const char* id) const;

    GR_LineStyle m_lineStyle;
    UT_UndoRedoManager* m_undoManager = nullptr;
    std::unique_ptr<IM_ColorPalette> m_palette;
    UT_SharedPtr<GR_Color> m_fillColor;
    bool m_compound = false;
    double m_pageOriginX = 308.5;
    double m_pageOriginY = 394.5;
    std::list<std::pair<StrokeContainer*, StrokeContainer*>> m_strokes; // newest first
    GR_BezierPath2d m_path;
    float m_maxVersion = 8.0f;
    float m_minVersion = 5.0f;
    std::vector<PL_FileSpec> m_files;
    std::size_t m_fileIndex = 0;
    double m_scaleX = 4.8;
    double m_scaleY = 4.8;
    UT_String m_undoLabel;
    AS_CellIterator m_cellPosition;
    CAnimationSetObj* m_project = nullptr;
    CM_PaletteList* m_paletteList = nullptr;
    bool m_valid = false;
    std::vector<UT_String> m_unsupported;
    PL_FileSpec m_currentFile;
    std::FILE* m_stream = nullptr;
};
