/*
 * Gives the view framework tests a scroller whose cursor is a plain field and a view whose event
 * handlers count calls and keep the last press. Two flags change the view's behaviour on request:
 * one makes it leave the pulse from inside OnPulse, the other makes OnDraw throw.
 */
#pragma once
// A scroller whose cursor the test places, and a view that records what it
// is told.

#include "SE_ScrollerQt.h"
#include "SE_View.h"

class SE_TestScroller : public SE_ScrollerQt
{
public:
    using SE_ScrollerQt::SE_ScrollerQt;

    bool GetCursorPosition(UT_Point& point) const override
    {
        if (!cursorKnown)
            return false;
        point = cursor;
        return true;
    }

    UT_Point cursor;
    bool cursorKnown = true;
};

class SE_TestView : public SE_View
{
public:
    SE_TestView(SE_View* superview, int x, int y, int w, int h)
    {
        // Frame and image start at the same size, so there is nothing to scroll until a test
        // resizes the image.
        Init(7, UT_Size(w, h), UT_Point(x, y), superview, UT_Size(w, h));
    }

    void OnMouseDown(int x, int y) override
    {
        ++downs;
        lastDown = UT_Point(x, y);
    }
    void OnShow() override { ++shows; }
    void OnDraw(PL_DeviceContext&) override
    {
        ++draws;
        // Counted before the throw, so a failed draw still shows up in draws.
        if (throwInDraw)
            throw 1;
    }
    void OnHide() override { ++hides; }
    void OnPulse() override
    {
        ++pulses;
        if (stopInPulse)
            StopPulse();
    }

    int downs = 0;
    UT_Point lastDown{-1, -1};
    int shows = 0;
    int hides = 0;
    int pulses = 0;
    bool stopInPulse = false;
    int draws = 0;
    bool throwInDraw = false;
};
