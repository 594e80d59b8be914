/*
 * Builds two tables on first use, dither masks by level and row permutations by order, and hands
 * out pointers into them. Level and Order take 0 to 255 and return 16 entries that stay valid
 * while the program runs.
 */
#include "SR_DitherMasks.h"

#include <utility>

namespace {

struct Tables
{
    std::uint16_t masks[256][16];
    std::uint8_t order[256][16];

    Tables()
    {
        // A 16 x 16 ordered-dither matrix: level L sets the samples whose
        // threshold is below L.
        for (int level = 0; level < 256; ++level)
            for (int row = 0; row < 16; ++row) {
                std::uint16_t bits = 0;
                for (int column = 0; column < 16; ++column)
                    if (Threshold(row, column) < level)
                        bits = static_cast<std::uint16_t>(bits | (1u << column));
                masks[level][row] = bits;
            }
        static constexpr std::uint8_t kFirst[16] = {9, 13, 5, 14, 12, 15, 4, 10, 0, 7, 6, 11, 1, 8, 2, 3};
        std::uint32_t seed = 0x2545F491u;
        for (int o = 0; o < 256; ++o) {
            for (int i = 0; i < 16; ++i)
                order[o][i] = o == 0 ? kFirst[i] : order[o - 1][i];
            if (o == 0)
                continue;
            // Entries are only swapped, so each order remains a permutation of the rows. The seed
            // is fixed, which makes the orders the same in every run.
            for (int i = 15; i > 0; --i) {
                seed = seed * 1664525u + 1013904223u;
                std::swap(order[o][i], order[o][(seed >> 16) % (i + 1)]);
            }
        }
    }

    // Bayer matrix of order 16: the bits of row ^ column and row
    // interleaved, then reversed.
    static int Threshold(int row, int column)
    {
        // Each sample gets a different value from 0 to 255, so level L sets L samples, and each
        // level keeps those of the one below. Row 0, column 1 gives 128 and is set from level 129
        // on.
        int const x = row ^ column;
        int value = 0;
        for (int bit = 0; bit < 4; ++bit) {
            value = (value << 1) | ((x >> bit) & 1);
            value = (value << 1) | ((row >> bit) & 1);
        }
        return value;
    }
};

Tables const& GetTables()
{
    static Tables const tables;
    return tables;
}

int gOrderNo = 0;

} // namespace

std::uint16_t const* SR_DitherMasks::Level(int level)
{
    return GetTables().masks[level];
}

std::uint8_t const* SR_DitherMasks::Order(int order)
{
    return GetTables().order[order];
}

int SR_DitherMasks::GetNewOrder()
{
    // The counter steps before it is returned: the first order after a reset is 1, and 0 follows
    // 255.
    gOrderNo = (gOrderNo + 1) % 256;
    return gOrderNo;
}

void SR_DitherMasks::ResetOrder()
{
    gOrderNo = 0;
}
