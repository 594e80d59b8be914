#include "AS_FontTable.h"

#include "FontManager.h"

#include <unordered_map>

namespace {
// The style mask a font added for a project offers: every style.
constexpr int kAddedFontStyles = FontManager::AllStyles;
} // namespace

std::map<unsigned int, unsigned int> AS_FontTable::Remap(const std::map<unsigned int, UT_String>& saved)
{
    // One pass over the list, then one look-up per saved name: a project may
    // name many fonts.
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    std::unordered_map<UT_String, unsigned int> places;
    for (std::size_t i = 0; fonts && i < fonts->size(); ++i)
        places.emplace((*fonts)[i].first, static_cast<unsigned int>(i)); // the first place wins
    std::map<unsigned int, unsigned int> remap;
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
