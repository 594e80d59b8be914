#pragma once
// The application's navigation commands: frame, drawing and element steps of
// the current position, and the onion skin's depth before and after the
// current drawing, which it keeps.

class GUT_CmdUI;
class XRVApplication;

class XRV_NavigationCommands
{
public:
    explicit XRV_NavigationCommands(XRVApplication& application) : m_application(application) {}

    void StepFrame(bool forward);
    void StepDrawing(bool forward);
    // In the timeline's order, or in the dope sheet's while it exists.
    void StepTimelineElement(bool forward);
    void StepDopeSheetElement(bool forward);

    // How many drawings the onion skin shows before and after the current one.
    int PreviousDepth() const { return m_previous; }
    int NextDepth() const { return m_next; }
    void SetPreviousDepth(int depth) { SetDepth(m_previous, depth); }
    void SetNextDepth(int depth) { SetDepth(m_next, depth); }
    void CyclePreviousDepth();
    void CycleNextDepth();
    void UpdatePreviousDepth(GUT_CmdUI* cmd, int depth) const { UpdateDepth(cmd, m_previous, depth); }
    void UpdateNextDepth(GUT_CmdUI* cmd, int depth) const { UpdateDepth(cmd, m_next, depth); }
    void UpdateDepthCycle(GUT_CmdUI* cmd) const;

private:
    void SetDepth(int& field, int value);
    void UpdateDepth(GUT_CmdUI* cmd, int field, int value) const;

    XRVApplication& m_application;
    int m_previous = 0;
    int m_next = 0;
};
