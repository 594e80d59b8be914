/*
 * Hands out entries by advancing a count in the current block, adding a block only when all are
 * used. Growing the vector moves just the owning pointers, so entries already handed out keep
 * their addresses until Reset() makes them reusable.
 */
#include "SR_TSP_MemoryPool.h"

SR_TSP_MemoryPool::SR_TSP_MemoryPool(int width) : m_blockSize(static_cast<std::size_t>(width > 0 ? width : 1))
{
    m_blocks.push_back({std::make_unique<SR_TransparencySubPixel[]>(m_blockSize), 0});
}

SR_TransparencySubPixel* SR_TSP_MemoryPool::Allocate(SR_SamplingMask const& mask, SR_Colour const& colour)
{
    if (static_cast<std::size_t>(m_blocks[m_current].used) == m_blockSize) {
        ++m_current;
        if (m_current == m_blocks.size())
            m_blocks.push_back({std::make_unique<SR_TransparencySubPixel[]>(m_blockSize), 0});
    }
    Block& block = m_blocks[m_current];
    SR_TransparencySubPixel* entry = &block.entries[static_cast<std::size_t>(block.used++)];
    entry->mask = mask;
    entry->next = nullptr;
    entry->colour = colour;
    return entry;
}

void SR_TSP_MemoryPool::GiveBack(SR_TransparencySubPixel* entry)
{
    // Only the newest entry of the current block can be returned; another pointer changes nothing.
    Block& block = m_blocks[m_current];
    if (block.used > 0 && &block.entries[static_cast<std::size_t>(block.used - 1)] == entry)
        --block.used;
}

void SR_TSP_MemoryPool::Reset()
{
    for (Block& block : m_blocks)
        block.used = 0;
    m_current = 0;
}
