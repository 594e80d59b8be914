#pragma once
// What every descriptor class adds to its base: its own run-time type and
// one more link in the chain of compatible names. Self names the class and
// holds its static s_pObjectType.

#include <string>

class DD_DragObjectType;

template <class Self, class Base> class DD_DescriptorClass : public Base
{
public:
    using Base::Base;

protected:
    const DD_DragObjectType& TypeOf() const override { return *Self::s_pObjectType; }
    bool CompatibleName(const std::string& name) const override
    {
        return name == Self::s_pObjectType->GetClassName() || Base::CompatibleName(name);
    }
};
