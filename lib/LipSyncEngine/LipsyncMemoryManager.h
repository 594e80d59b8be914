// The one memory scope of a lip-sync run: every engine allocation is a block
// in its list, and its end resets every engine global and frees whatever is
// left, so the next run starts clean. Scopes do not nest.
#pragma once

#include <cstddef>

namespace lipsync {

class LipsyncMemoryManager
{
public:
    LipsyncMemoryManager();
    ~LipsyncMemoryManager();
    LipsyncMemoryManager(LipsyncMemoryManager const&) = delete;
    LipsyncMemoryManager& operator=(LipsyncMemoryManager const&) = delete;

    // Null when the system has no memory, or when no scope is current.
    static void* malloc(unsigned long size);
    static void* calloc(unsigned long n, unsigned long size);
    static void* realloc(void* p, unsigned long size);
    static void free(void* p);
    static void Dealloc(void* p);

    static LipsyncMemoryManager* Current() { return m_instance; }
    // Blocks held by the scope (tests, benchmarks).
    std::size_t BlockCount() const;

private:
    // A pointer and a size_t, padded so that the user area keeps the
    // system's 16-byte alignment.
    struct alignas(16) Block
    {
        Block* next;
        std::size_t size;
    };
    static_assert(sizeof(Block) == 16);

    static Block* HeaderOf(void* p) { return static_cast<Block*>(p) - 1; }

    Block* m_head = nullptr;
    static LipsyncMemoryManager* m_instance;
};

// Base of the engine's vector and matrix objects: they live in the scope.
class LipsyncMemoryManagerObject
{
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    static void* operator new[](std::size_t size);
    static void operator delete[](void* p) noexcept;
};

// Resets every engine global to its start value (called by the scope's end).
void ResetEngineGlobals();

} // namespace lipsync
