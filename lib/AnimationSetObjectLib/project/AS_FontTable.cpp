#include "AS_FontTable.h"

#include "AS_ClonableLevel.h"
#include "AS_CommonVectorDrawingLevel.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "FontManager.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"

#include <unordered_map>

namespace {
// The style mask a font added for a project offers: every style.
constexpr int kAddedFontStyles = FontManager::AllStyles;

// Every vector drawing of the scenes' vector elements, each shared data once
// however many clones show it.
template <class Visit> void ForEachVectorDrawing(const std::vector<CDopeSheetObj*>& scenes, Visit visit)
{
    std::set<const AS_CommonLevel*> visited;
    for (const CDopeSheetObj* scene : scenes) {
        for (const CDopeSheetObj::LevelListElem& elem : scene->GetLevelList()) {
            const auto* level = dynamic_cast<const AS_ClonableLevel*>(elem.GetLevel());
            if (!level || level->GetLevelType() != AS_VECTOR_LEVEL)
                continue;
            auto* common = dynamic_cast<AS_CommonVectorDrawingLevel*>(level->GetCommon());
            if (!common || !visited.insert(common).second)
                continue;
            for (auto it = common->BeginDrawing(); it != common->EndDrawing(); ++it)
                if (auto* drawing = dynamic_cast<GR_VectorDrawingObj*>(it->second.GetDrawingObj()))
                    visit(*drawing);
        }
    }
}
} // namespace

void AS_FontTable::AddUsedFonts(const GR_VectorDrawingObj& drawing, std::set<unsigned int>& fonts)
{
    if (!drawing.GetTextRootnode())
        return;
    for (const GR_TextNode* node = drawing.GetBottomTextNode(); node; node = node->GetNextTextNode())
        if (const GR_TextLayer* layer = node->GetTextLayer())
            layer->getUsedFonts(fonts);
}

bool AS_FontTable::RemapDrawing(GR_VectorDrawingObj& drawing, const Remap& remap)
{
    if (!drawing.GetTextRootnode())
        return false;
    for (GR_TextNode* node = drawing.GetBottomTextNode(); node; node = node->GetNextTextNode())
        if (GR_TextLayer* layer = node->GetTextLayer())
            layer->swapFonts(remap, nullptr);
    drawing.UpdateModificationFlags();
    return true;
}

void AS_FontTable::Store(CPersistentStore& store, const std::vector<CDopeSheetObj*>& scenes)
{
    std::set<unsigned int> used;
    ForEachVectorDrawing(scenes, [&used](GR_VectorDrawingObj& drawing) { AddUsedFonts(drawing, used); });
    // An index the font list does not hold has no name to find it by again.
    std::map<unsigned int, UT_String> table;
    for (unsigned int index : used) {
        UT_String name;
        if (FontManager::getFontName(index, name) == FontManager::NoError)
            table[index] = name;
    }
    store << static_cast<unsigned int>(table.size());
    for (const auto& [index, name] : table)
        store << index << name;
}

std::map<unsigned int, UT_String> AS_FontTable::Read(CPersistentStore& store)
{
    const std::size_t count = store.ReadCount();
    std::map<unsigned int, UT_String> saved;
    for (std::size_t i = 0; i < count; ++i) {
        unsigned int index = 0;
        store >> index;
        store >> saved[index];
    }
    return saved;
}

AS_FontTable::Remap AS_FontTable::MakeRemap(const std::map<unsigned int, UT_String>& saved)
{
    // One pass over the list, then one look-up per saved name: a project may
    // name many fonts.
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    std::unordered_map<UT_String, unsigned int> places;
    for (std::size_t i = 0; fonts && i < fonts->size(); ++i)
        places.emplace((*fonts)[i].first, static_cast<unsigned int>(i)); // the first place wins
    Remap remap;
    for (const auto& [savedIndex, name] : saved) {
        auto place = places.find(name);
        if (place == places.end()) {
            FontManager::addFont(name, kAddedFontStyles);
            FontManager::getAvailableFonts(fonts);
            // A missing name is added at the end of the list.
            place = places.emplace(name, static_cast<unsigned int>(fonts->size() - 1)).first;
        }
        remap[savedIndex] = place->second;
    }
    return remap;
}

void AS_FontTable::RemapDrawings(const std::vector<CDopeSheetObj*>& scenes, const Remap& remap)
{
    // Without a table no text layer names a saved font.
    if (remap.empty())
        return;
    ForEachVectorDrawing(scenes, [&remap](GR_VectorDrawingObj& drawing) { RemapDrawing(drawing, remap); });
}
