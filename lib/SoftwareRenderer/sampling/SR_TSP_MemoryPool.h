#pragma once
// The transparency entries of one row: blocks of width entries, chained,
// handed out in order and all taken back at once for the next row.

#include "SR_TransparencySubPixel.h"

#include <memory>
#include <vector>

class SR_TSP_MemoryPool
{
public:
    explicit SR_TSP_MemoryPool(int width);
    SR_TSP_MemoryPool(SR_TSP_MemoryPool const&) = delete;
    SR_TSP_MemoryPool& operator=(SR_TSP_MemoryPool const&) = delete;

    SR_TransparencySubPixel* Allocate(SR_SamplingMask const& mask, SR_Colour const& colour);
    // Gives back the entry handed out last.
    void GiveBack(SR_TransparencySubPixel* entry);
    // Every block empty again, the first one current.
    void Reset();
    std::size_t GetBlockCount() const { return m_blocks.size(); }

private:
    struct Block
    {
        std::unique_ptr<SR_TransparencySubPixel[]> entries;
        int used = 0;
    };

    std::size_t m_blockSize;
    std::vector<Block> m_blocks;
    std::size_t m_current = 0;
};
