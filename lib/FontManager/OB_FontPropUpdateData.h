#pragma once
// What a change of the current font properties names: the property (0 for
// every one) and a flag that the font panel sets on everything it announces.

#include <cstdint>

struct OB_FontPropUpdateData
{
    enum Property : std::int32_t {
        AllProperties = 0,
        Font = 1,
        Size = 2,
        Bold = 3,
        Italic = 4,
        Script = 5,
        Alignment = 6,
        OutlineColor = 7,
        PenStyle = 8,
        Indent = 9,
        LineSpacing = 10,
        LeftMargin = 11,
        RightMargin = 12,
        Kerning = 13,
        AutoKerning = 14,
        Refresh = 15, // the text changed under the panel: read it again
    };

    std::int32_t property = AllProperties;
    bool fromPanel = false;
};
