#include "AS_FontTable.h"

#include "FontManager.h"

namespace {
// The style mask a font added for a project offers: every style.
constexpr int kAddedFontStyles = FontManager::AllStyles;

bool FindFont(const UT_String& name, unsigned int& index)
{
    const FontManager::FontList* fonts = nullptr;
    FontManager::getAvailableFonts(fonts);
    for (std::size_t i = 0; fonts && i < fonts->size(); ++i)
        if ((*fonts)[i].first == name) {
            index = static_cast<unsigned int>(i);
            return true;
        }
    return false;
}
} // namespace

std::map<unsigned int, unsigned int> AS_FontTable::Remap(const std::map<unsigned int, UT_String>& saved)
{
    std::map<unsigned int, unsigned int> remap;
    for (const auto& [savedIndex, name] : saved) {
        unsigned int index = 0;
        if (!FindFont(name, index)) {
            FontManager::addFont(name, kAddedFontStyles);
            FindFont(name, index);
        }
        remap[savedIndex] = index;
    }
    return remap;
}
