#pragma once
// A widget as the drag layer sees it.

class DD_Component
{
public:
    virtual ~DD_Component() = default;
};
