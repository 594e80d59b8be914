#pragma once
// Nodes of one node-based container (a set of joints) taken from blocks the
// pool owns and handed back to a free list, so that filling and emptying the
// container costs no allocator call per node. The pool serves the size of the
// first node asked for; anything else goes to the heap. Memory returns to the
// heap when the pool goes, after its container.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class GR_NodePool
{
public:
    GR_NodePool() = default;
    GR_NodePool(GR_NodePool const&) = delete;
    GR_NodePool& operator=(GR_NodePool const&) = delete;

    void* Allocate(std::size_t bytes)
    {
        // Whole multiples of the strictest alignment, so that every node of a
        // block is aligned.
        if (m_bytes == 0)
            m_bytes = (std::max(bytes, sizeof(FreeNode)) + alignof(std::max_align_t) - 1) &
                      ~(alignof(std::max_align_t) - 1);
        if (bytes > m_bytes)
            return ::operator new(bytes);
        if (m_free) {
            FreeNode* node = m_free;
            m_free = node->next;
            return node;
        }
        if (m_next == m_end)
            AddBlock();
        void* node = m_next;
        m_next += m_bytes;
        return node;
    }
    void Deallocate(void* node, std::size_t bytes)
    {
        if (bytes > m_bytes) {
            ::operator delete(node);
            return;
        }
        m_free = new (node) FreeNode{m_free};
    }

private:
    struct FreeNode
    {
        FreeNode* next;
    };
    // Blocks double from 16 nodes to 1,024: small sets stay small, and no
    // block is large enough for the heap to map it on its own.
    void AddBlock()
    {
        m_blockNodes = std::min<std::size_t>(m_blockNodes == 0 ? 16 : 2 * m_blockNodes, 1024);
        std::size_t const bytes = m_blockNodes * m_bytes;
        m_blocks.emplace_back(new Block[(bytes + sizeof(Block) - 1) / sizeof(Block)]);
        m_next = reinterpret_cast<unsigned char*>(m_blocks.back().get());
        m_end = m_next + bytes;
    }
    struct alignas(std::max_align_t) Block
    {
        unsigned char bytes[alignof(std::max_align_t)];
    };

    std::size_t m_bytes = 0;
    std::size_t m_blockNodes = 0;
    FreeNode* m_free = nullptr;
    unsigned char* m_next = nullptr;
    unsigned char* m_end = nullptr;
    std::vector<std::unique_ptr<Block[]>> m_blocks;
};

// The allocator of a container whose nodes come from a GR_NodePool; single
// objects only come from the pool (node containers ask for no arrays).
template <class T> class GR_PoolAllocator
{
public:
    using value_type = T;

    explicit GR_PoolAllocator(GR_NodePool& pool) : m_pool(&pool) {}
    template <class U> GR_PoolAllocator(GR_PoolAllocator<U> const& other) : m_pool(other.m_pool) {}

    T* allocate(std::size_t n)
    {
        if (n != 1 || alignof(T) > alignof(std::max_align_t))
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(m_pool->Allocate(sizeof(T)));
    }
    void deallocate(T* p, std::size_t n)
    {
        if (n != 1 || alignof(T) > alignof(std::max_align_t))
            std::allocator<T>().deallocate(p, n);
        else
            m_pool->Deallocate(p, sizeof(T));
    }
    template <class U> bool operator==(GR_PoolAllocator<U> const& other) const
    {
        return m_pool == other.m_pool;
    }

private:
    template <class U> friend class GR_PoolAllocator;
    GR_NodePool* m_pool;
};
