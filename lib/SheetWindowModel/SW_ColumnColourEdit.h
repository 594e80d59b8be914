#pragma once
// The edit of an element's column colour that both the exposure sheet and
// the timeline open: the colour the picker starts from, whether the bar or
// the background is edited, and where a picked colour is kept (the
// project's column colours, the width left as it is) and announced. The
// window shows the picker and names the element a pick goes to.

#include "CM_Rgba.h"
#include "CUI_ColorPickerListener.h"

class AS_DopeSheetLevelObj;
class AS_DopeSheetObserverInterface;
class CAnimationSetObj;

class SW_ColourAsker
{
public:
    virtual ~SW_ColourAsker() = default;
    // Shows the picker on the colour; its picks come to the receiver.
    virtual void ShowColourPicker(const CM_Rgba& colour, CUI_ColorPickerListener& receiver) = 0;
    // The project and the element a pick goes to now, or null.
    virtual CAnimationSetObj* ColourProject() const = 0;
    virtual AS_DopeSheetLevelObj* ColourTarget() const = 0;
    // After a pick was kept: the window shows it.
    virtual void ColourKept(AS_DopeSheetLevelObj& level, const CM_Rgba& colour, bool background) = 0;
};

class SW_ColumnColourEdit : public CUI_ColorPickerListener
{
public:
    // The sender is left out of the announcement (the window that shows
    // the pick itself), or null.
    SW_ColumnColourEdit(SW_ColourAsker& asker, AS_DopeSheetObserverInterface* sender);

    // Asks the window to show the picker on the target's colour; false
    // without a project or a target.
    bool Open(bool background);
    bool IsOpen() const { return m_open; }
    bool IsBackground() const { return m_background; }
    // The picker is gone or taken by another receiver.
    void Close() { m_open = false; }

    // The colour the target's bar or background is shown in.
    static CM_Rgba ColourOf(const CAnimationSetObj& project, const AS_DopeSheetLevelObj& level,
                            bool background);
    // The element takes the default bar and background colours again.
    bool ResetToDefaults();

    void OnColorPickerChange(const CM_SingleVersionColor& colour) override;
    void OnColorTypeChange(bool) override {}

private:
    void Announce(CAnimationSetObj& project) const;

    SW_ColourAsker& m_asker;
    AS_DopeSheetObserverInterface* m_sender;
    bool m_open = false;
    bool m_background = false;
};
