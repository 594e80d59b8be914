#pragma once
// The platform side of a native push button.

#include "TL_VisualControl.h"

class UT_String;

class TL_ButtonImplementation : public TL_VisualControlImplementation
{
public:
    const char* GetType() const override { return "Button"; }
    virtual void SetName(const UT_String& name) = 0;
    virtual bool IsPushed() const = 0;
    virtual void Activate(bool active) = 0;
};
