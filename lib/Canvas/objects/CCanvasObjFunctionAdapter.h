#pragma once
// Draws one member function of an object that draws in several places of a
// view's list (a grid under and over the drawing, a light table behind and
// in front of it). The object is not owned, and none draws nothing.

#include "CCanvasObj.h"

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
