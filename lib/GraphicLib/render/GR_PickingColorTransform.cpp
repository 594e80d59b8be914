/*
 * Stores pickables in a vector and draws everything in a colour made from the position of the
 * innermost open one, so a pixel read back leads to its object. Begin and End nest through the
 * returned Context, and At has to be asked before ClearPickingObjCol deletes the objects.
 */
#include "GR_PickingColorTransform.h"

#include "GR_PickableObj.h"

#include <algorithm>

GR_PickingColorTransform::~GR_PickingColorTransform()
{
    ClearPickingObjCol();
}

VS_RGBA GR_PickingColorTransform::CodeOf(unsigned long k)
{
    return VS_RGBA(k & 0xFFFFFFul);
}

GR_PickingColorTransform::Context GR_PickingColorTransform::BeginPickableObj(GR_PickableObj* object)
{
    m_pickables.push_back(object);
    Context const context{m_current};
    // The size is read after the push, so the first pickable gets code 1 and 0 stays free for the
    // background. The 300th gets red 44, green 1, blue 0.
    m_current = CodeOf(m_pickables.size());
    return context;
}

void GR_PickingColorTransform::EndPickableObj(Context& context)
{
    m_current = context.m_saved;
}

GR_PickableObj* GR_PickingColorTransform::At(VS_RGBA colour) const
{
    // Reverses CodeOf: red 44 and green 1 give 44 + 256 = 300, which is index 299.
    unsigned long const code =
        colour.r | (static_cast<unsigned long>(colour.g) << 8) | (static_cast<unsigned long>(colour.b) << 16);
    if (code == 0 || code > m_pickables.size())
        return nullptr;
    return m_pickables[code - 1];
}

void GR_PickingColorTransform::ClearPickingObjCol()
{
    for (GR_PickableObj* object : m_pickables)
        delete object;
    m_pickables.clear();
    m_current = CodeOf(0);
}

void GR_PickingColorTransform::ApplyColorTransform(VS_RGBA const* first, VS_RGBA const* last,
                                                   VS_RGBA* out) const
{
    std::fill_n(out, last - first, m_current);
}
