#pragma once
// The triangle that collapses or expands a row; the row tests the hit and
// toggles it.

#include "TL_VisualControl.h"

class TL_CollapseExpandControl : public TL_GenericVisualControl
{
public:
    enum State : int { eNoChildren = 0, eExpanded = 1, eCollapsed = 2 };
    enum ChildState : int { eNoChildState = 0, eChildrenShown = 1, eChildrenHidden = 2 };
    static constexpr int kSize = 13;

    explicit TL_CollapseExpandControl(TL_VisualControl* parent);

    void SetState(State state) { m_state = state; }
    State GetState() const { return m_state; }
    void SetShowChildState(ChildState state) { m_childState = state; }
    ChildState GetShowChildState() const { return m_childState; }

    // x and y in the parent's coordinates.
    bool TestCollapseControlHit(int x, int y) const;
    TL_VisualControl* OnLeftButtonDown(int, int, Flags) override { return nullptr; }
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

private:
    State m_state = eNoChildren;
    ChildState m_childState = eNoChildState;
};
