#pragma once
// The format of text as the font panel shows it: the character format at a
// caret and the paragraph format of its block. Read from a text block, or
// from the program's current font properties, and published to them (the
// font panel follows) with the fill colour made the current pen colour
// (the colour panel follows).

#include "CM_ColorId_t.h"

#include <QColor>

#include <cstdint>

class GR_TextLayer;
class FUI_FontPropObserverInterface;
class GR_PenStyleObserverInterface;

struct DT_TextFormat
{
    std::int32_t font = 0;
    std::int32_t size = 0;
    bool bold = false;
    bool italic = false;
    std::int32_t script = 0; // 0 normal, 1 subscript, 2 superscript
    std::int32_t alignment = 0;
    std::int32_t kerning = 0;
    bool kerningOn = false;
    std::int32_t indent = 0;
    std::int32_t lineSpacing = 0;
    std::int32_t leftMargin = 0;
    std::int32_t rightMargin = 0;
    QColor colour; // invalid: text takes its colour from the colour id
    CM_ColorId_t colourId = CM_ColorId_t(-1);

    // The character format at the block's caret and its paragraph format.
    static DT_TextFormat Read(GR_TextLayer const& layer);
    // The program's current font properties.
    static DT_TextFormat Current();
    // The fill colour the font properties carry.
    static CM_ColorId_t CurrentColourId();
    static void SetCurrentColourId(CM_ColorId_t id);

    // Becomes the current font properties; every font-property observer but
    // the manager is told that all of them changed.
    void PublishFont(FUI_FontPropObserverInterface& sender) const;
    // The colour id becomes the current pen's colour; every pen observer but
    // the manager is told that the colour changed.
    void PublishColour(GR_PenStyleObserverInterface& sender) const;
};
