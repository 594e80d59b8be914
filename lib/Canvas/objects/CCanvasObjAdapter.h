#pragma once
// Draws an object that is not itself a canvas object through its own
// Draw(CGraphicOps&); drawing tools wrap the layer they edit this way. The
// object is not owned, and none draws nothing.

#include "CCanvasObj.h"

template <class T> class CCanvasObjAdapter : public CCanvasObj
{
public:
    explicit CCanvasObjAdapter(T* object) : m_object(object) {}

    void Draw(CGraphicOps& ops) override
    {
        if (m_object)
            m_object->Draw(ops);
    }

private:
    T* m_object; // not owned
};
