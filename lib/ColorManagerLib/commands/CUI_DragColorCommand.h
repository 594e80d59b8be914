#pragma once
// Moves an entry of a palette back where it was before a drag in the swatch
// list. The drag moved the entry from position `from` to the place before
// position `to`, both counted in the palette as it was before the move.

#include "CUI_BaseCommand.h"
#include "UT_Command.h"

class CUI_DragColorCommand : public CUI_BaseCommand, public UT_Command
{
public:
    // `to` differs from `from` and from `from` + 1 (a drop in place is no move).
    CUI_DragColorCommand(CM_PaletteList* palettes, const CM_ColorId_t& paletteId, int from, int to,
                         const AS_DopeSheetId& scene);

    // Returns the command that makes the move again; null without the palette.
    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

    int GetFrom() const { return m_from; }
    int GetTo() const { return m_to; }

private:
    // The id at the position in the command's palette; the all-ones id past the end.
    CM_ColorId_t GetColorId(const CM_Palette& palette, int position) const;

    int m_from;
    int m_to;
};
