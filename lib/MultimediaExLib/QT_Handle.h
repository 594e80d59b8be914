#pragma once
// Relocatable memory blocks as the movie services hand them out: a handle is
// the address of a master pointer to the block's bytes, which move when the
// block is resized unless it is locked. MemError() tells the last call's
// result. auto_handle owns one; QT_HandleLocker locks one for a while and
// unlocks only what it locked. Any thread, one block per thread at a time.

#include <cstddef>

using QT_Handle = char**;

// State bit of a locked block.
inline constexpr signed char kQT_HandleLocked = static_cast<signed char>(0x80);

// Null with MemError -108 when the memory cannot be had.
QT_Handle QT_NewHandle(unsigned long size);
// A block holding a copy of the bytes.
long QT_PtrToHand(const void* data, QT_Handle* out, unsigned long size);
void QT_DisposeHandle(QT_Handle h);
unsigned long QT_GetHandleSize(QT_Handle h);
// A locked block cannot move: -117 when it would have to.
void QT_SetHandleSize(QT_Handle h, unsigned long size);
signed char QT_HGetState(QT_Handle h);
void QT_HLock(QT_Handle h);
void QT_HUnlock(QT_Handle h);
// Appends the bytes; the block may move.
long QT_PtrAndHand(const void* data, QT_Handle h, unsigned long size);
// The result of the last memory call of this thread: 0, -108, -109 or -117.
long QT_MemError();

class auto_handle
{
public:
    auto_handle() = default;
    // Throws QT_Exception with the memory error when none can be had.
    explicit auto_handle(unsigned long size);
    auto_handle(const void* data, unsigned long size);
    ~auto_handle() { reset(nullptr); }
    auto_handle(const auto_handle&) = delete;
    auto_handle& operator=(const auto_handle&) = delete;
    auto_handle(auto_handle&& other) noexcept : m_handle(other.release()) {}
    auto_handle& operator=(auto_handle&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    QT_Handle get() const { return m_handle; }
    void reset(QT_Handle h);
    QT_Handle release();
    unsigned long size() const { return m_handle ? QT_GetHandleSize(m_handle) : 0; }

private:
    QT_Handle m_handle = nullptr;
};

class QT_HandleLocker
{
public:
    explicit QT_HandleLocker(auto_handle& h) { Adopt(h.get()); }
    explicit QT_HandleLocker(QT_Handle h) { Adopt(h); }
    ~QT_HandleLocker() { Unlock(); }
    QT_HandleLocker(const QT_HandleLocker&) = delete;
    QT_HandleLocker& operator=(const QT_HandleLocker&) = delete;

    // Locks the block unless it is locked already; throws QT_Exception when
    // its state cannot be read.
    void Adopt(QT_Handle h);
    QT_Handle Release();

private:
    void Unlock();

    QT_Handle m_handle = nullptr;
    bool m_locked = false;
};
