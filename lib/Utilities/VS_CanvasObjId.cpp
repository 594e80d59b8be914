/*
 * Hands out ids from one process-wide counter, stepping over 0 when it wraps.
 */
#include "VS_CanvasObjId.h"

VS_CanvasObjIdCounter& VS_CanvasObjIdCounter::Shared()
{
    static VS_CanvasObjIdCounter s_counter;
    return s_counter;
}

VS_CanvasObjId VS_CanvasObjIdCounter::Next()
{
    if (++m_last == 0)
        ++m_last;
    return static_cast<VS_CanvasObjId>(m_last);
}
