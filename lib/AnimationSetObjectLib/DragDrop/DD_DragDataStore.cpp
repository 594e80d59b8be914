/*
 * Keeps a serialised object as bytes in a memory file, with m_store as the stream over that same
 * memory. Store and Load move the bytes as one block behind its length, without interpreting them.
 * Both give the inner store the outer stream's file version, and the optional offset object
 * follows the block.
 */
#include "DD_DragDataStore.h"

#include "CPersistentType.h"
#include "DD_PresenceFlag.h"

namespace {
CPersistentType<DD_DragDataStore> s_dragDataStoreType("DragDataStore");

// Payload entries carry an offset from this version on.
constexpr int kFirstStoreVersionWithOffset = 54;
} // namespace

DD_DragDataStore::DD_DragDataStore() : m_memory(std::make_unique<DB_MemFile>()), m_store(*m_memory, true) {}

DD_DragDataStore::DD_DragDataStore(unsigned char* buffer, unsigned long length) : DD_DragDataStore()
{
    // Owned from here on, so the array is deleted even when length is 0 or the write throws.
    std::unique_ptr<unsigned char[]> owned(buffer);
    if (length > 0)
        m_memory->Write(owned.get(), length);
    m_memory->Reset();
}

DD_DragDataStore::~DD_DragDataStore() = default;

void DD_DragDataStore::SetOffset(CPersistentObjBase* offset)
{
    m_offset.reset(offset);
}

void DD_DragDataStore::Store(CPersistentStore& store) const
{
    m_store.SetFileVersion(store.GetFileVersion());
    const unsigned int length = m_memory->GetLength();
    store << length;
    if (length > 0)
        store.StoreBuffer(m_memory->GetBuffer(), length);
    if (store.GetFileVersion() >= kFirstStoreVersionWithOffset) {
        store << (m_offset != nullptr);
        if (m_offset)
            store.StoreObject(m_offset.get());
    }
}

void DD_DragDataStore::Load(CPersistentStore& store)
{
    unsigned int length = 0;
    store >> length;
    // Checked before allocating, so a damaged length cannot claim more memory than the stream has
    // bytes left.
    if (length > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    if (length > 0) {
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[length]);
        store.LoadBuffer(bytes.get(), length);
        m_memory->Write(bytes.get(), length);
    }
    // Reading a version below 54 thus leaves no offset, even if one was set before.
    m_offset.reset();
    if (store.GetFileVersion() >= kFirstStoreVersionWithOffset) {
        bool hasOffset = false;
        store >> hasOffset;
        if (hasOffset)
            m_offset.reset(DD_LoadPayloadItem(store));
    }
    m_store.SetFileVersion(store.GetFileVersion());
}
