#pragma once
// The palette that an import of art fills: every distinct colour, gradient
// and texture of the imported file becomes one entry of one new palette of the
// project, which the new strokes refer to by id. The palette is announced once
// it holds something, its removal is the import's undo step, and a palette
// that stayed empty is removed again.

#include "CM_ColorId_t.h"
#include "CM_GradientData.h"
#include "CM_Rgba.h"
#include "GR_Color.h"
#include "GR_Matrix2x3.h"
#include "UT_SharedPtr.h"
#include "UT_String.h"

#include <list>
#include <map>
#include <memory>
#include <utility>

class BM_Bitmap;
class CM_BaseColorObj;
class CM_Palette;
class CM_PaletteList;
class UT_UndoRedoManager;

class IM_CMYK
{
public:
    IM_CMYK() = default;
    IM_CMYK(unsigned char c, unsigned char m, unsigned char y, unsigned char k)
        : cyan(c), magenta(m), yellow(y), black(k)
    {
    }
    virtual ~IM_CMYK() = default;
    IM_CMYK(const IM_CMYK&) = default;
    IM_CMYK& operator=(const IM_CMYK&) = default;

    friend bool operator==(const IM_CMYK& a, const IM_CMYK& b)
    {
        return a.cyan == b.cyan && a.magenta == b.magenta && a.yellow == b.yellow && a.black == b.black;
    }

    // Opaque; under full black every component is black.
    CM_Rgba CmykToRgba() const;

    unsigned char cyan = 0;
    unsigned char magenta = 0;
    unsigned char yellow = 0;
    unsigned char black = 0;
};

// One imported solid colour.
class IM_ColorContainer
{
public:
    IM_ColorContainer(std::unique_ptr<IM_CMYK> cmyk, const CM_Rgba& rgba, UT_SharedPtr<GR_Color> color,
                      const UT_String& name)
        : m_cmyk(std::move(cmyk)), m_rgba(std::make_unique<CM_Rgba>(rgba)), m_color(std::move(color)),
          m_name(name)
    {
    }
    virtual ~IM_ColorContainer() = default;

    const IM_CMYK* GetCmyk() const { return m_cmyk.get(); }
    const CM_Rgba* GetRgba() const { return m_rgba.get(); }
    const UT_SharedPtr<GR_Color>& GetColor() const { return m_color; }
    const UT_String& GetName() const { return m_name; }

private:
    std::unique_ptr<IM_CMYK> m_cmyk; // none for colours known only by RGBA
    std::unique_ptr<CM_Rgba> m_rgba;
    UT_SharedPtr<GR_Color> m_color;
    UT_String m_name;
};

// One gradient definition read from a file: kind 1 linear, 2 radial.
class IM_GradientContainer
{
public:
    explicit IM_GradientContainer(int kind = 1) : m_kind(kind) {}

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    void AddStop(const CM_GradientData& stop) { m_stops.push_back(stop); }
    std::list<CM_GradientData>& GetStops() { return m_stops; }
    const std::list<CM_GradientData>& GetStops() const { return m_stops; }

private:
    int m_kind;
    std::list<CM_GradientData> m_stops;
};

class IM_ColorPalette
{
public:
    static constexpr std::size_t kMaxGradientStops = 8;

    // Adopts `palette`, or creates a new one under a unique variant of `name`.
    IM_ColorPalette(const UT_String& name, CM_PaletteList* paletteList, UT_UndoRedoManager* undoManager,
                    CM_Palette* palette);
    virtual ~IM_ColorPalette();

    IM_ColorPalette(const IM_ColorPalette&) = delete;
    IM_ColorPalette& operator=(const IM_ColorPalette&) = delete;

    // A CMYK only matches stored CMYK values, an RGBA every stored RGBA.
    bool IsInMap(const IM_CMYK* cmyk) const;
    bool IsInMap(const CM_Rgba* rgba) const;
    UT_SharedPtr<GR_Color> GetSmartPtrFromMap(const IM_CMYK* cmyk) const;
    UT_SharedPtr<GR_Color> GetSmartPtrFromMap(const CM_Rgba* rgba) const;

    // An empty name takes the next number; needs a CMYK or an RGBA.
    bool InsertIntoMapAndPalette(const UT_String& name, const IM_CMYK* cmyk, const CM_Rgba* rgba);
    // A solid entry without container (null without an RGBA).
    std::pair<CM_BaseColorObj*, CM_ColorId_t> InsertIntoPalette(const CM_Rgba* rgba);
    // The palette's texture holds a copy of the bitmap.
    std::pair<CM_BaseColorObj*, CM_ColorId_t> InsertTextureIntoPalette(const BM_Bitmap& bitmap);
    bool InsertGradientIntoPalette(const GR_Matrix2x3& matrix, const UT_String& name,
                                   UT_SharedPtr<GR_Color>& color);

    bool IsGradientInMap(const UT_String& name) const { return m_gradients.count(name) != 0; }
    IM_GradientContainer* GetContainerFromMap(const UT_String& name) const;
    // Takes the container; keeps its first eight stops.
    void InsertIntoGradMap(const UT_String& name, IM_GradientContainer* container);

    // True when the palette was announced now.
    bool UpdatePaletteList();
    void AddUndoCommand();
    void DeletePalette();
    void CopyPaletteToList();

    CM_Palette* GetPalette() const { return m_palette; }
    const CM_ColorId_t& GetLastColorId() const { return m_lastColorId; }
    const UT_String& GetName() const { return m_name; }
    bool IsAnnounced() const { return m_announced; }
    const std::list<std::unique_ptr<IM_ColorContainer>>& GetColors() const { return m_colors; }

private:
    UT_String NextEntryName();

    CM_ColorId_t m_lastColorId{0};
    UT_String m_name;
    std::list<std::unique_ptr<IM_ColorContainer>> m_colors; // newest first
    std::map<UT_String, std::unique_ptr<IM_GradientContainer>> m_gradients;
    bool m_newPalette = false;
    CM_Palette* m_palette = nullptr; // the palette list's
    CM_ColorId_t m_paletteId{-1};
    int m_nameCounter = 1;
    CM_PaletteList* m_paletteList;
    UT_UndoRedoManager* m_undoManager;
    bool m_announced = false;
};
