/*
 * Keeps one element's properties and sequences and streams them as optional objects, properties
 * first. Load replaces the present content and owns all it reads.
 */
#include "DD_DragLevel.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_PresenceFlag.h"

namespace {
CPersistentType<DD_DragLevel> s_dragLevelType("DragLevel");
} // namespace

DD_DragLevel::~DD_DragLevel()
{
    SetProperties(nullptr, false);
}

void DD_DragLevel::AddSequence(long, CPersistentObjBase* sequence, bool owned)
{
    m_sequences.Add(sequence, owned);
}

void DD_DragLevel::SetProperties(CPersistentObjBase* properties, bool owned)
{
    // Setting the same pointer again must not delete it; only the ownership flag changes then.
    if (m_ownsProperties && m_properties != properties)
        delete m_properties;
    m_properties = properties;
    // Null is never marked as owned.
    m_ownsProperties = properties && owned;
}

void DD_DragLevel::Store(CPersistentStore& store) const
{
    DD_StoreOptional(store, m_properties);
    store << m_sequences.Count();
    for (unsigned int i = 0; i < m_sequences.Count(); ++i)
        DD_StoreOptional(store, m_sequences.Get(i));
}

void DD_DragLevel::Load(CPersistentStore& store)
{
    m_sequences.Clear();
    SetProperties(DD_LoadOptional(store).release(), true);
    // Each sequence takes its presence byte at least.
    const std::size_t count = store.ReadCount();
    // An absent sequence is added as null, so later ones keep their index.
    for (std::size_t i = 0; i < count; ++i)
        AddSequence(long(i), DD_LoadOptional(store).release(), true);
}
