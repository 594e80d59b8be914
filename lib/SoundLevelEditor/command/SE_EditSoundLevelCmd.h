#pragma once
// Edits a sound element in the sound element editor as one undoable step.
// The caller makes it on the stack for the iterator's current element, opens
// the editor with EditProperties and, when the user accepted, runs it on the
// undo manager: Execute swaps the edited clips into the element and answers
// the command that swaps the previous ones back.

#include "AS_CellIterator.h"
#include "AS_DopeSheetId.h"
#include "AS_DopeSheetSoundCell.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"

#include <vector>

class CAnimationSetObj;

class SE_EditSoundLevelCmd : public UT_Command
{
public:
    SE_EditSoundLevelCmd(CAnimationSetObj* project, const AS_CellIterator& iterator,
                         const AS_DopeSheetId& sceneId);
    // The reverse: it takes over the buffers of the clips.
    SE_EditSoundLevelCmd(CAnimationSetObj* project, const AS_CellIterator& iterator,
                         const std::vector<AS_DopeSheetSoundCell>& clips, bool streamed,
                         const AS_DopeSheetId& sceneId);
    ~SE_EditSoundLevelCmd() override;
    SE_EditSoundLevelCmd(const SE_EditSoundLevelCmd&) = delete;
    SE_EditSoundLevelCmd& operator=(const SE_EditSoundLevelCmd&) = delete;

    // Opens the editor over copies of the element's clips; true when the
    // user accepted. The colour packs red in the low byte.
    bool EditProperties(unsigned long soundColour);

    UT_Command* Execute() override;
    unsigned int GetSize() override;
    void RestoreContext() override;

    // What the editor works on, between EditProperties and Execute.
    std::vector<AS_DopeSheetSoundCell>& GetClips() { return m_clips; }
    bool GetStreamed() const { return m_streamed; }

private:
    void DeleteClips();

    CAnimationSetObj* m_project;
    AS_CellIterator m_iterator;
    std::vector<AS_DopeSheetSoundCell> m_clips;
    bool m_streamed = false;
    GUT_CommandContext m_context;
};
