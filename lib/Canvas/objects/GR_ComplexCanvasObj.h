#pragma once
// A group of canvas objects drawn in order as one; owns its children.

#include "CCanvasObj.h"

#include <vector>

class GR_ComplexCanvasObj : public CCanvasObj
{
public:
    GR_ComplexCanvasObj() = default;
    ~GR_ComplexCanvasObj() override;

    // Owned from now on; none is allowed and skipped.
    void Append(CCanvasObj* child);
    void Clear();

    void Draw(CGraphicOps& ops) override;

private:
    std::vector<CCanvasObj*> m_children;
};
