#pragma once
// The palettes and colours a plug-in import makes, in the palette list of the
// framework's project: found again within one file, each addition an undo
// step, palettes made for a file and left empty removed after it.

#include "SDK_ImporterPlugin.h"

#include <array>
#include <map>
#include <set>
#include <tuple>
#include <vector>

class CM_BaseColorObj;
class CM_Palette;
class CM_PaletteList;

class IM_PaletteManagerImpl : public SDK_PaletteManager
{
public:
    SDK_Palette* FindOrAddPalette(const char* name) override;
    SDK_Palette* AddPalette(const char* name) override;
    SDK_ColorID* FindOrAddColor(SDK_Palette* palette, const SDK_RGBA& rgba) override;
    SDK_ColorID* AddColor(SDK_Palette* palette, const SDK_RGBA& rgba) override;
    SDK_GradientID* FindOrAddGradient(SDK_Palette* palette, const SDK_Gradient& gradient) override;
    SDK_GradientID* AddGradient(SDK_Palette* palette, const SDK_Gradient& gradient) override;
    SDK_TextureID* AddTexture(SDK_Palette* palette, int width, int height, const SDK_RGBA* pixels,
                              bool tiled) override;

    // After each file: palettes made for it and left empty go, the others are
    // announced; the caches are forgotten.
    void ResetUndoRedo();

    // The handles plug-ins hold are the program's own objects.
    static CM_Palette* ToPalette(SDK_Palette* palette) { return reinterpret_cast<CM_Palette*>(palette); }
    static const CM_BaseColorObj* ToColor(const void* handle)
    {
        return reinterpret_cast<const CM_BaseColorObj*>(handle);
    }

private:
    using RgbaKey = std::array<unsigned char, 4>;
    // Type, then per stop its position and colour.
    using GradientKey = std::tuple<bool, std::vector<float>, std::vector<RgbaKey>>;

    CM_Palette* Live(SDK_Palette* palette) const;
    bool Created(const CM_Palette* palette) const { return m_created.count(palette) != 0; }
    void AddColorUndo(const CM_Palette& palette, const CM_BaseColorObj& color) const;
    static GradientKey KeyOf(const SDK_Gradient& gradient);

    std::set<const CM_Palette*> m_created;
    std::map<std::pair<const CM_Palette*, RgbaKey>, CM_BaseColorObj*> m_colors;
    std::map<std::pair<const CM_Palette*, GradientKey>, CM_BaseColorObj*> m_gradients;
};
