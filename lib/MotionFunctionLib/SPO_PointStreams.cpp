// Stream bodies of the point types. Points are not persistent objects of
// their own: each is written only inside its function's body.

#include "C2DPoint.h"
#include "C3DFunctionPoint.h"
#include "C3DPoint.h"
#include "CCatmullPoint.h"
#include "CFunctionPoint.h"
#include "CPersistentStore.h"
#include "CSplinePoint.h"
#include "CUIControlPoint.h"

// The stream takes two floats, east-west first. Load has to read the same types in the same order,
// since nothing in the stream marks where a field begins.
void C2DPoint::Store(CPersistentStore& store) const
{
    store << float(m_ew) << float(m_ns);
}

void C2DPoint::Load(CPersistentStore& store)
{
    float ew = 0.f;
    float ns = 0.f;
    store >> ew >> ns;
    SetPoint(ew, ns);
}

void C3DPoint::Store(CPersistentStore& store) const
{
    store << m_x << m_y << m_z;
}

void C3DPoint::Load(CPersistentStore& store)
{
    store >> m_x >> m_y >> m_z;
}

void CUIControlPoint::Store(CPersistentStore& store) const
{
    // The base part goes out first and the identifier follows it, which is the order Load reads.
    C2DPoint::Store(store);
    store << m_id;
}

void CUIControlPoint::Load(CPersistentStore& store)
{
    C2DPoint::Load(store);
    store >> m_id;
}

void CFunctionPoint::Store(CPersistentStore& store) const
{
    C2DPoint::Store(store);
    store << m_pointMode << m_number << m_constant;
}

void CFunctionPoint::Load(CPersistentStore& store)
{
    C2DPoint::Load(store);
    store >> m_pointMode >> m_number;
    // Streams older than version 53 hold no constant flag. It is reset first, so loading into a
    // used point leaves no old value behind.
    m_constant = false;
    if (store.GetFileVersion() >= 53)
        store >> m_constant;
}

void CSplinePoint::Store(CPersistentStore& store) const
{
    CFunctionPoint::Store(store);
    // Right handle before left, each with its coordinates and its identifier. Swapping the two
    // calls here or in Load alone would exchange the handles.
    m_right.Store(store);
    m_left.Store(store);
}

void CSplinePoint::Load(CPersistentStore& store)
{
    CFunctionPoint::Load(store);
    m_right.Load(store);
    m_left.Load(store);
}

void C3DFunctionPoint::Store(CPersistentStore& store) const
{
    C3DPoint::Store(store);
    store << m_number << m_frame << m_lockedInSpace << m_lockedInTime << m_constantInterval;
}

void C3DFunctionPoint::Load(CPersistentStore& store)
{
    C3DPoint::Load(store);
    store >> m_number >> m_frame >> m_lockedInSpace >> m_lockedInTime;
    // As with the 2D keys, the flag is read from version 53 on and is false for older streams.
    m_constantInterval = false;
    if (store.GetFileVersion() >= 53)
        store >> m_constantInterval;
}

void CCatmullPoint::Store(CPersistentStore& store) const
{
    // Position, then key fields, then tension, continuity and bias.
    C3DFunctionPoint::Store(store);
    store << m_tension << m_continuity << m_bias;
}

void CCatmullPoint::Load(CPersistentStore& store)
{
    C3DFunctionPoint::Load(store);
    store >> m_tension >> m_continuity >> m_bias;
}
