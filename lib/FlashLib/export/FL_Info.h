#pragma once
// One export entry of a composed frame: an element's matrix in the scene,
// its colour offsets (0..255 units) and multipliers (1.0 identity), the clip
// group a mask spans, its colour context and the frame its cell is taken at;
// an effect holds the entries inside it.

#include "AS_DopeSheetId.h"
#include "VS_Matrix.h"
#include "flaColorXForm.h"

#include <array>
#include <list>
#include <memory>
#include <utility>

class AS_DopeSheetLevelObj;
class CM_PaletteList;

class FL_Info
{
public:
    // Entries in placement order; the list owns its infos.
    class LevelList : public std::list<std::pair<AS_DopeSheetLevelObj*, FL_Info*>>
    {
    public:
        LevelList() = default;
        LevelList(LevelList const&) = delete;
        LevelList& operator=(LevelList const&) = delete;
        ~LevelList() { DeleteAllInfoPtrs(); }
        void DeleteAllInfoPtrs();
    };

    // Takes the children (may be null).
    FL_Info(std::array<float, 4> const& offsets, std::array<float, 4> const& multipliers,
            VS_Matrix const& matrix, CM_PaletteList const* palettes, AS_DopeSheetId const& scene, int frame,
            int maskCount, LevelList* children);

    // Multipliers times 256 and offsets, toward zero, red, green, blue, alpha;
    // values past 16 bits stop at its ends.
    flaColorXForm GetFlaColorTransform() const;

    LevelList* GetChildren() const { return m_children.get(); }
    VS_Matrix const& GetMatrix() const { return m_matrix; }
    std::array<float, 4> const& GetOffsets() const { return m_offsets; }
    std::array<float, 4> const& GetMultipliers() const { return m_multipliers; }
    int GetMaskCount() const { return m_maskCount; }
    CM_PaletteList const* GetPaletteList() const { return m_palettes; }
    AS_DopeSheetId const& GetSceneId() const { return m_scene; }
    int GetFrame() const { return m_frame; }

private:
    std::unique_ptr<LevelList> m_children;
    VS_Matrix m_matrix;
    std::array<float, 4> m_offsets;
    std::array<float, 4> m_multipliers;
    int m_maskCount;
    CM_PaletteList const* m_palettes;
    AS_DopeSheetId m_scene;
    int m_frame;
};
