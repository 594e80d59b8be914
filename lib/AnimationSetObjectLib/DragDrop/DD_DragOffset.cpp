#include "DD_DragOffset.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"

namespace {
CPersistentType<DD_DragOffset> s_type("DragOffset");
} // namespace

void DD_DragOffset::Store(CPersistentStore& store) const
{
    store << m_startOffset;
}

void DD_DragOffset::Load(CPersistentStore& store)
{
    store >> m_startOffset;
}
