#pragma once
// Changes one listed pen and the current pen together: its sizes,
// smoothing and tip shape (edit), or its name (rename). The reverse is a
// command of the same kind holding the pen as it was. The pen-style
// observers are told with the status of the slider drag it belongs to.

#include "AS_DopeSheetId.h"
#include "CPenStyle.h"
#include "GUT_CommandContext.h"
#include "OB_PenStyleUpdateData.h"
#include "UT_Command.h"

class CPenStyleList;

class PenStyleCommand : public UT_Command
{
public:
    enum enCommandPenType : int { eRenamePen = 0, eEditPen = 1 };

    // index -1: only the current pen changes. The list is not owned.
    PenStyleCommand(const CPenStyle& pen, CPenStyleList* list, enCommandPenType kind, int index,
                    const AS_DopeSheetId& scene, int status);

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }

    const CPenStyle& GetPen() const { return m_pen; }
    int GetIndex() const { return m_index; }

    // Tells every pen-style observer of a change of the current pen.
    static void Announce(OB_PenStyleUpdateData::Status kind, int status);

private:
    UT_Command* OnPenEdit();
    UT_Command* OnPenRename();
    // The listed pen at the index; none for -1 or a pen no longer listed.
    CPenStyle* Listed() const;

    CPenStyle m_pen;
    CPenStyleList* m_list;
    enCommandPenType m_kind;
    int m_index;
    GUT_CommandContext m_context;
    int m_status;
};
