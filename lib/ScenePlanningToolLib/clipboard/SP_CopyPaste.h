#pragma once
// The layer clipboard of the scene views: copies, cuts and pastes the
// selected levels with the drawing elements directly under them, at the
// current frame, through the dope sheet's clipboard flavour, so that what is
// copied here pastes in the dope sheet and the timeline and back.

#include "AS_COVisIdx.h"
#include "DD_DropMode.h"

class AS_CompositionOrder;

class SP_CopyPaste
{
public:
    SP_CopyPaste();
    virtual ~SP_CopyPaste() = default;

    // The current level is a drawing element, a peg or a media link.
    bool CanCopy() const;
    bool CanCut() const { return CanCopy(); }
    // The clipboard holds dope-sheet data.
    bool CanPaste() const;

    void Copy();
    // One undo step; nothing without a current level.
    void Cut();
    // Special: asks for the options when askAgain or when none are
    // remembered yet; a refused dialog pastes nothing. The selection from
    // before the paste comes back.
    void Paste(bool special, bool askAgain);

    // False without a current level.
    bool GetLayers(AS_COVisIdxCol& layers) const;
    // Adds index and the drawing elements whose parent it is.
    static void GetSubLayers(AS_CompositionOrder const* order, AS_COVisIdx index, AS_COVisIdxCol& layers);

    DD_DropMode const& GetRememberedOptions() const { return m_specialOptions; }
    bool HasRememberedOptions() const { return m_remembered; }

protected:
    // The paste-special dialog, filled from options; false when refused,
    // otherwise options hold the choice.
    virtual bool AskPasteSpecialOptions(DD_DropMode& options);

private:
    DD_DropMode m_specialOptions;
    bool m_remembered = false;
};
