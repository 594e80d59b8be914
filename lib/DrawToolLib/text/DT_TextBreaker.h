#pragma once
// "Break Text Apart": every selected text block of more than one character
// becomes one block per character (blanks and line ends left out), each in
// its place and with its own character's format; a block of one character
// becomes vector strokes in a new layer, placed as the text was. The source
// blocks go; the whole is one undo step, and the new blocks and layers are
// selected.

class DT_ToolContext;

class DT_TextBreaker
{
public:
    static void BreakTextApart(DT_ToolContext& context);
};
