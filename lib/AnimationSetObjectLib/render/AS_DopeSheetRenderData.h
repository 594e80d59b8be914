#pragma once
// One composed frame of a scene: the render list in drawing order, the nested
// lists of effect groups and media links (owned), the palettes the entries'
// colours refer to and the box of everything composed. Entries refer to
// levels and nested lists without owning them.

#include "AS_DopeSheetId.h"
#include "SP_Cube.h"
#include "VS_Matrix.h"

#include <set>
#include <vector>

class AS_DopeSheetLevelObj;
class CM_PaletteList;

class AS_DopeSheetRenderData
{
public:
    // One entry of the list; the ordering decides the drawing order.
    struct LevelInfo
    {
        LevelInfo();

        // By level type: 0 background, 1 normal (by depth), 2 pegs, 3
        // cameras, 4 foreground, 5 sounds; an effect group its own field.
        int CalculatePrimeOrder() const;
        // A strict weak order: matte entries of clip groups first by index,
        // then by prime order, normal elements back to front, ties by
        // descending index.
        bool operator<(const LevelInfo& other) const;
        // Pegs, cameras, sounds and parameter groups draw with depth testing.
        bool NeedDepthClipping() const;
        // The z of the translation rounded to 1/1024.
        float SortDepth() const;

        VS_Matrix matrix;
        VS_Matrix staticMatrix;
        VS_Matrix effectMatrix;
        int index = 0;
        AS_DopeSheetLevelObj* level = nullptr;
        float colorMultipliers[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float colorOffsets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        AS_DopeSheetRenderData* renderData = nullptr;
        int groupDepth = 0;
        bool showMatte = false;
        bool depthRangeTest = true;
        int primeOrder = 1;
        int frame = 0;
    };
    using RenderingList = std::set<LevelInfo>;

    AS_DopeSheetRenderData() = default;
    ~AS_DopeSheetRenderData();
    AS_DopeSheetRenderData(const AS_DopeSheetRenderData&) = delete;
    AS_DopeSheetRenderData& operator=(const AS_DopeSheetRenderData&) = delete;

    RenderingList& GetRenderingList() { return m_list; }
    const RenderingList& GetRenderingList() const { return m_list; }

    void GetBoundingCube(SP_Cube& out) const { out = m_box; }
    void UpdateBoundingCube(const VS_Vector& a, const VS_Vector& b);
    void UpdateBoundingCube(const SP_Cube& cube);

    // Owned by this one; carries its palettes, scene and frame.
    AS_DopeSheetRenderData* CreateNestedRenderData();
    // Nested lists, entries and box; palettes, scene and frame stay.
    void Clear();
    // Copies of other's entries with their index moved by indexOffset; takes
    // its nested lists, then clears it.
    void Merge(AS_DopeSheetRenderData& other, unsigned int indexOffset);

    const CM_PaletteList* GetPaletteList() const { return m_palettes; }
    void SetPaletteList(const CM_PaletteList* palettes) { m_palettes = palettes; }
    AS_DopeSheetId GetDopeSheetId() const { return m_scene; }
    void SetDopeSheetId(const AS_DopeSheetId& scene) { m_scene = scene; }
    int GetFrame() const { return m_frame; }
    void SetFrame(int frame) { m_frame = frame; }

private:
    std::vector<AS_DopeSheetRenderData*> m_nested;
    RenderingList m_list;
    const CM_PaletteList* m_palettes = nullptr;
    AS_DopeSheetId m_scene;
    SP_Cube m_box;
    int m_frame = 0;
};
