#pragma once
// Draws an object that is not a canvas object through one of its member
// functions taking a drawing context, so that one object can appear in a
// canvas several times, each time drawing another part of itself. Neither
// the object is owned, and none draws nothing.

#include "CCanvasObj.h"

class CGraphicOps;

template <class T> class CCanvasObjFunctionAdapter : public CCanvasObj
{
public:
    using Function = void (T::*)(CGraphicOps&);

    CCanvasObjFunctionAdapter(T* object, Function function) : m_object(object), m_function(function) {}

    void Draw(CGraphicOps& ops) override
    {
        if (m_object && m_function)
            (m_object->*m_function)(ops);
    }

private:
    T* m_object; // not owned
    Function m_function;
};
