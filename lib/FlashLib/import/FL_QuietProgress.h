#pragma once
// The progress of an import nobody watches: it shows nothing and is never
// cancelled.

#include "UT_Progress.h"

class FL_QuietProgress : public UT_Progress
{
public:
    void SetRange(unsigned, unsigned, unsigned) override {}
    void NextStep() override {}
    bool Cancelled() const override { return false; }
    void SetPos(unsigned) override {}
    void PeekAndPump() override {}
    void SetMsg(const UT_String&) override {}
};
