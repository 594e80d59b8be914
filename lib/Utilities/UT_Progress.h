#pragma once
// Progress of a long operation, reported to whoever shows it (the progress
// window implements it).

#include "UT_String.h"

class UT_Progress
{
public:
    virtual ~UT_Progress() = default;
    virtual void SetRange(unsigned min, unsigned max, unsigned step) = 0;
    virtual void NextStep() = 0;
    // Whether the user asked to stop.
    virtual bool Cancelled() const = 0;
    virtual void SetPos(unsigned pos) = 0;
    // Lets pending user-interface events run.
    virtual void PeekAndPump() = 0;
    virtual void SetMsg(const UT_String& message) = 0;
};
