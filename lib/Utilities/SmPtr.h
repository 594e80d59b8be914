#pragma once
// A counted handle whose counts live in a control block allocated once per
// object. Owning handles keep the object alive; a non-owning handle (made with
// Assign(other, false)) keeps only the block and sees null once the last owning
// handle has gone. Counts are plain integers (GUI thread only).

#include <cstdint>
#include <utility>

template <class T> class SmPtr
{
public:
    SmPtr() = default;
    // An owning handle with a new control block; from null, an empty handle.
    SmPtr(T* object)
    {
        if (object) {
            m_block = new Block{0, 0, object};
            m_owning = true;
            Take();
        }
    }
    SmPtr(const SmPtr& other) { Assign(other, other.m_owning); }
    SmPtr(SmPtr&& other) noexcept
        : m_block(std::exchange(other.m_block, nullptr)), m_owning(std::exchange(other.m_owning, false))
    {
    }
    ~SmPtr() { Dec(); }

    SmPtr& operator=(const SmPtr& other)
    {
        Assign(other, other.m_owning);
        return *this;
    }
    SmPtr& operator=(SmPtr&& other) noexcept
    {
        if (this != &other) {
            Dec();
            m_block = std::exchange(other.m_block, nullptr);
            m_owning = std::exchange(other.m_owning, false);
        }
        return *this;
    }

    // Takes the other handle's block with the given ownership; nothing happens
    // when both already share the block.
    void Assign(const SmPtr& other, bool owning)
    {
        if (m_block == other.m_block && m_block)
            return;
        Block* block = other.m_block;
        Dec();
        m_block = block;
        m_owning = block && owning;
        Take();
    }

    // Drops this handle: the object goes with the last owning handle, the
    // block with the last handle.
    void Dec()
    {
        if (!m_block)
            return;
        if (m_owning && --m_block->owners == 0) {
            // Cleared before deleting, so the object's destructor sees the handle gone.
            delete std::exchange(m_block->object, nullptr);
        }
        if (--m_block->handles == 0)
            delete m_block;
        m_block = nullptr;
        m_owning = false;
    }

    T* get() const { return m_block ? m_block->object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsOwning() const { return m_owning; }

    friend bool operator==(const SmPtr& a, const SmPtr& b) { return a.get() == b.get(); }

private:
    struct Block
    {
        std::uint32_t handles;
        std::uint32_t owners;
        T* object;
    };

    void Take()
    {
        if (!m_block)
            return;
        ++m_block->handles;
        if (m_owning)
            ++m_block->owners;
    }

    Block* m_block = nullptr;
    bool m_owning = false;
};
