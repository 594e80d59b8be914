/*
 * Splits a scroll bar in two: TL_ScrollBar sits in the control tree and keeps just the
 * orientation, while range, page, position and step are forwarded to a TL_ScrollBarImplementation
 * that the platform derives. The implementation has to be attached first, since values set without
 * one are dropped.
 */
#pragma once
// A native scroll bar: the drawn tree's handle on the platform's bar.

#include "TL_VisualControl.h"

class TL_ScrollBarImplementation : public TL_VisualControlImplementation
{
public:
    enum Orientation : int { eHorizontal = 0, eVertical = 1 };

    const char* GetType() const override { return "ScrollBar"; }
    virtual void SetOrientation(Orientation orientation) = 0;
    virtual void SetRange(int range) = 0;
    virtual int GetScrollPosition() const = 0;
    // The length of the visible part, in the same units as the range.
    virtual void SetBarSize(int size) = 0;
    virtual void SetScrollPosition(int position) = 0;
    virtual void SetScrollIncrement(int step) = 0;
    virtual int GetOrientedWidth() const = 0;
};

class TL_ScrollBar : public TL_NativeVisualControl
{
public:
    using Orientation = TL_ScrollBarImplementation::Orientation;

    TL_ScrollBar(TL_VisualControl* parent, Orientation orientation)
        : TL_NativeVisualControl(parent), m_orientation(orientation)
    {
    }

    // Also tells the implementation the orientation.
    void SetImplementation(TL_VisualControlImplementation* implementation) override;
    Orientation GetOrientation() const { return m_orientation; }

    // Without an implementation, positions and thicknesses read as 0.
    void SetRange(int range);
    int GetScrollPosition() const;
    void SetBarSize(int size);
    void SetScrollPosition(int position);
    void SetScrollIncrement(int step);
    int GetOrientedWidth() const;

private:
    // Null if there is no implementation or it is not a scroll bar's.
    TL_ScrollBarImplementation* Bar() const;

    Orientation m_orientation;
};
