/*
 * Keeps each relocatable block as a heap object whose first member is the master pointer, so a
 * handle converts straight to its block. Creating, resizing and appending go through Resize, which
 * sets the master pointer anew and records the outcome in a per-thread error code. Read that code
 * right after a call, because the next handle call overwrites it. The two classes turn the code
 * into exceptions where they create or lock a block.
 */
#include "QT_Handle.h"

#include "QT_Exception.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// The master pointer comes first, so the handle is the block's address.
struct Block
{
    char* master = nullptr;
    std::vector<char> bytes;
    signed char state = 0;
};

thread_local long t_memError = 0;

// Blocks above this size are refused as the memory being full.
constexpr unsigned long kMaxBlockSize = 1ul << 31;

Block* BlockOf(QT_Handle h)
{
    return reinterpret_cast<Block*>(h);
}

void Point(Block& block)
{
    // A zero-byte block has a null master pointer behind a non-null handle, so success is judged
    // by the handle and not by the bytes.
    block.master = block.bytes.empty() ? nullptr : block.bytes.data();
}

bool Resize(Block& block, unsigned long size)
{
    if (size > kMaxBlockSize) {
        t_memError = -108;
        return false;
    }
    try {
        // Bytes gained by growing are zero; the old ones keep their values even when the storage
        // moves.
        block.bytes.resize(size);
    } catch (const std::bad_alloc&) {
        t_memError = -108;
        return false;
    }
    Point(block);
    t_memError = 0;
    return true;
}

} // namespace

QT_Handle QT_NewHandle(unsigned long size)
{
    auto* block = new (std::nothrow) Block;
    if (!block || !Resize(*block, size)) {
        delete block;
        t_memError = -108;
        return nullptr;
    }
    return &block->master;
}

long QT_PtrToHand(const void* data, QT_Handle* out, unsigned long size)
{
    *out = QT_NewHandle(size);
    if (!*out)
        return t_memError;
    if (size)
        std::memcpy(**out, data, size);
    return 0;
}

void QT_DisposeHandle(QT_Handle h)
{
    delete BlockOf(h);
    t_memError = 0;
}

unsigned long QT_GetHandleSize(QT_Handle h)
{
    if (!h) {
        t_memError = -109;
        return 0;
    }
    t_memError = 0;
    return static_cast<unsigned long>(BlockOf(h)->bytes.size());
}

void QT_SetHandleSize(QT_Handle h, unsigned long size)
{
    if (!h) {
        t_memError = -109;
        return;
    }
    Block& block = *BlockOf(h);
    // Growing may move the bytes, which a locked block must not.
    if ((block.state & kQT_HandleLocked) && size > block.bytes.capacity()) {
        t_memError = -117;
        return;
    }
    // A locked block may still shrink, or grow within its capacity: cut from 100 bytes to 40, it
    // can return to 100 without moving.
    Resize(block, size);
}

signed char QT_HGetState(QT_Handle h)
{
    if (!h) {
        t_memError = -109;
        return 0;
    }
    t_memError = 0;
    return BlockOf(h)->state;
}

// The lock is a single bit and not a count, so one unlock undoes several locks.
void QT_HLock(QT_Handle h)
{
    if (h)
        BlockOf(h)->state |= kQT_HandleLocked;
    t_memError = h ? 0 : -109;
}

void QT_HUnlock(QT_Handle h)
{
    if (h)
        BlockOf(h)->state &= static_cast<signed char>(~kQT_HandleLocked);
    t_memError = h ? 0 : -109;
}

long QT_PtrAndHand(const void* data, QT_Handle h, unsigned long size)
{
    const unsigned long old = QT_GetHandleSize(h);
    if (t_memError)
        return t_memError;
    QT_SetHandleSize(h, old + size);
    if (t_memError)
        return t_memError;
    // The master pointer is read only after the resize, which may have moved the bytes. With 10
    // bytes held and 4 added, the new ones land at offsets 10 to 13.
    if (size)
        std::memcpy(*h + old, data, size);
    return 0;
}

long QT_MemError()
{
    return t_memError;
}

auto_handle::auto_handle(unsigned long size)
{
    m_handle = QT_NewHandle(size);
    if (!m_handle && QT_MemError() != 0)
        throw QT_Exception(QT_MemError());
}

auto_handle::auto_handle(const void* data, unsigned long size)
{
    if (const long error = QT_PtrToHand(data, &m_handle, size))
        throw QT_Exception(error);
}

void auto_handle::reset(QT_Handle h)
{
    // Passing the handle already owned keeps it; disposing it would leave m_handle dangling.
    if (m_handle && m_handle != h)
        QT_DisposeHandle(m_handle);
    m_handle = h;
}

QT_Handle auto_handle::release()
{
    QT_Handle h = m_handle;
    m_handle = nullptr;
    return h;
}

void QT_HandleLocker::Unlock()
{
    if (m_handle && m_locked)
        QT_HUnlock(m_handle);
    m_locked = false;
}

void QT_HandleLocker::Adopt(QT_Handle h)
{
    // Must run before m_handle changes, or the unlock would hit the new block and the old one
    // would stay locked.
    Unlock();
    m_handle = h;
    if (!h)
        return;
    const signed char state = QT_HGetState(h);
    if (const long error = QT_MemError())
        throw QT_Exception(error);
    if (!(state & kQT_HandleLocked)) {
        QT_HLock(h);
        m_locked = true;
    }
}

QT_Handle QT_HandleLocker::Release()
{
    Unlock();
    QT_Handle h = m_handle;
    m_handle = nullptr;
    return h;
}
