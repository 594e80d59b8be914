/*
 * Serves engine allocations from the current manager, the one constructed last, which links each
 * block into a list through a header in front of it. Destroying a manager releases whatever its
 * list still holds, and without a current manager allocation yields null. The object operators
 * route class instances through the same list.
 */
#include "LipsyncMemoryManager.h"

#include "LS_Error.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace lipsync {

LipsyncMemoryManager* LipsyncMemoryManager::m_instance = nullptr;

LipsyncMemoryManager::LipsyncMemoryManager()
{
    m_instance = this;
}

LipsyncMemoryManager::~LipsyncMemoryManager()
{
    ResetEngineGlobals();
    // Leftover blocks are released as raw memory; destructors of objects living in them do not
    // run.
    Block* block = m_head;
    while (block) {
        Block* next = block->next;
        std::free(block);
        block = next;
    }
    m_head = nullptr;
    // A newer manager may have taken over and must stay current.
    if (m_instance == this)
        m_instance = nullptr;
}

std::size_t LipsyncMemoryManager::BlockCount() const
{
    std::size_t count = 0;
    for (Block* block = m_head; block; block = block->next)
        ++count;
    return count;
}

void* LipsyncMemoryManager::malloc(unsigned long size)
{
    LipsyncMemoryManager* scope = m_instance;
    if (!scope || size > std::numeric_limits<std::size_t>::max() - sizeof(Block))
        return nullptr;
    Block* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block)
        return nullptr;
    block->next = scope->m_head;
    block->size = size;
    scope->m_head = block;
    // The caller's memory begins right behind the header.
    return block + 1;
}

void* LipsyncMemoryManager::calloc(unsigned long n, unsigned long size)
{
    if (size && n > std::numeric_limits<unsigned long>::max() / size)
        return nullptr;
    void* p = malloc(n * size);
    if (p)
        std::memset(p, 0, n * size);
    return p;
}

// Always moves to a new block. On failure the old one stays valid and still belongs to the caller.
void* LipsyncMemoryManager::realloc(void* p, unsigned long size)
{
    if (!p)
        return malloc(size);
    void* fresh = malloc(size);
    if (!fresh)
        return nullptr;
    std::size_t const old = HeaderOf(p)->size;
    std::memcpy(fresh, p, old < size ? old : size);
    free(p);
    return fresh;
}

void LipsyncMemoryManager::free(void* p)
{
    if (!p || !m_instance)
        return;
    Block* const target = HeaderOf(p);
    // Walks by address through the links themselves, so the head needs no special case; the cost
    // grows with the number of live blocks.
    Block** link = &m_instance->m_head;
    while (*link && *link != target)
        link = &(*link)->next;
    // A block of another scope is not ours to release.
    if (!*link)
        return;
    *link = target->next;
    std::free(target);
}

void LipsyncMemoryManager::Dealloc(void* p)
{
    free(p);
}

void* LipsyncMemoryManagerObject::operator new(std::size_t size)
{
    if (void* p = LipsyncMemoryManager::malloc(size))
        return p;
    std::string const text =
        "LipsyncMemoryManager: Cannot allocate an object of " + std::to_string(size) + " bytes";
    PrintFatal(2, text);
    // An ordinary operator new must not return null, so failure has to leave by exception.
    throw LS_EngineOutOfMemory(text);
}

void LipsyncMemoryManagerObject::operator delete(void* p) noexcept
{
    LipsyncMemoryManager::free(p);
}

void* LipsyncMemoryManagerObject::operator new[](std::size_t size)
{
    return operator new(size);
}

void LipsyncMemoryManagerObject::operator delete[](void* p) noexcept
{
    LipsyncMemoryManager::free(p);
}

} // namespace lipsync
