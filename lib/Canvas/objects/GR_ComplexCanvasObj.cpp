/*
 * Keeps its children as raw pointers, null entries included, until Clear deletes them.
 */
#include "GR_ComplexCanvasObj.h"

GR_ComplexCanvasObj::~GR_ComplexCanvasObj()
{
    Clear();
}

void GR_ComplexCanvasObj::Append(CCanvasObj* child)
{
    m_children.push_back(child);
}

void GR_ComplexCanvasObj::Clear()
{
    for (CCanvasObj* child : m_children)
        delete child;
    // Without this the destructor's Clear would delete the same children again.
    m_children.clear();
}

void GR_ComplexCanvasObj::Draw(CGraphicOps& ops)
{
    for (CCanvasObj* child : m_children)
        if (child)
            child->Draw(ops);
}
