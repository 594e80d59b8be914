#pragma once
// The lip-sync of the sound at the iterator's current frame: shown or
// hidden, named, given a user value, recomputed from the sound (or its
// codes and texts put back), and drawings named after the mouths exposed on
// an element. Each gives none without a sound element there (apply: without
// an element with named drawings).

#include "DC_IteratorCommand.h"

#include "UT_String.h"

#include <utility>
#include <vector>

class DC_ShowHideLipSyncCommand : public DC_IteratorCommand
{
public:
    DC_ShowHideLipSyncCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                              bool show, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    bool m_show;
};

class DC_SetLipSyncNameCommand : public DC_IteratorCommand
{
public:
    DC_SetLipSyncNameCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                             const UT_String& oldName, const UT_String& newName, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    UT_String m_oldName;
    UT_String m_newName;
};

class DC_SetLipSyncUserInfoCommand : public DC_IteratorCommand
{
public:
    // Reads the present value and valid flag now.
    DC_SetLipSyncUserInfoCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                                 int value, bool validate, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    int m_oldValue;
    int m_newValue;
    bool m_oldValid;
    bool m_validate;
};

class DC_RecomputeLipSyncCommand : public DC_IteratorCommand
{
public:
    // Recomputes when executed; the present mouths are kept for the reverse.
    DC_RecomputeLipSyncCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                               const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    // recompute off: the stored mouths are put back.
    DC_RecomputeLipSyncCommand(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                               const AS_DopeSheetId& scene, bool recompute);
    void Snapshot();

    bool m_recompute;
    std::vector<char> m_codes;
    std::vector<UT_String> m_texts;
    bool m_valid = false;
};

class DC_ApplyLipsync : public DC_IteratorCommand
{
public:
    // Per frame from 0: whether to set it, and the drawing's name (empty:
    // the cell is cleared). Drawings missing are made.
    DC_ApplyLipsync(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                    std::vector<std::pair<bool, UT_String>>& mapping, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    std::vector<std::pair<bool, UT_String>> m_mapping;
};
