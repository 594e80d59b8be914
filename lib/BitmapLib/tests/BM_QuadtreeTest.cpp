/*
 * Checks how a packed byte list is walked as square image tiles. The helper Tiles loads literal
 * bytes into a TileInfo and collects what its iterator yields, so a list can be compared with
 * expected Tile values in one line. Other tests cover a detached iterator, clipping at the image
 * edges and a list held in an image's annotations.
 */
#include "BM_Quadtree.h"
#include "BM_TestImages.h"

#include <gtest/gtest.h>

namespace {

std::vector<BM_Quadtree::Tile> Tiles(std::initializer_list<unsigned char> bytes)
{
    const std::vector<unsigned char> data(bytes);
    BM_Quadtree::TileInfo info;
    info.InitWithBuffer(data.data(), data.size());
    std::vector<BM_Quadtree::Tile> tiles;
    for (auto it = info.TileBegin(); it != info.TileEnd(); ++it) {
        tiles.push_back(*it);
        if (tiles.size() > 100)
            break; // a walk that never ends
    }
    return tiles;
}

BM_Quadtree::Tile Tile(int x, int y, std::uint32_t size)
{
    return {UT_Point(x, y), size};
}

} // namespace

TEST(BM_Quadtree, tiles_step_by_two_to_the_n_minus_two)
{
    // The leading 6 sets a step of 2^6 - 2 = 62. The record 6, 2, 0, 1, 0 is level 6 at column 2,
    // row 1, hence (124, 62) with size 62; level 7 doubles the size to 124.
    EXPECT_EQ(Tiles({6, 6, 2, 0, 1, 0, 7, 0, 0, 0, 0}), (std::vector{Tile(124, 62, 62), Tile(0, 0, 124)}));
    // Coordinates take two bytes, low byte first, so 1, 1 reads as 257.
    EXPECT_EQ(Tiles({3, 3, 0x01, 0x01, 2, 0}), (std::vector{Tile(257 * 6, 12, 6)}));
}

TEST(BM_Quadtree, short_and_empty_lists_yield_no_tiles)
{
    EXPECT_TRUE(Tiles({}).empty());
    EXPECT_TRUE(Tiles({6}).empty());
    EXPECT_TRUE(Tiles({6, 255, 1, 2, 3, 4}).empty());
    BM_Quadtree::TileInfo info;
    EXPECT_FALSE(info.TileBegin() != info.TileEnd());
    info.InitWithBuffer(nullptr, 5);
    EXPECT_TRUE(info.GetData().empty());
}

TEST(BM_Quadtree, an_end_marker_ends_the_walk_even_with_bytes_after_it)
{
    EXPECT_EQ(Tiles({6, 6, 0, 0, 0, 0, 255, 7, 1, 0, 1, 0}), (std::vector{Tile(0, 0, 62)}));
}

TEST(BM_Quadtree, a_record_cut_short_yields_the_zero_tile_then_the_end)
{
    EXPECT_EQ(Tiles({6, 6, 0, 0, 0, 0, 7, 1}), (std::vector{Tile(0, 0, 62), Tile(0, 0, 0)}));
}

TEST(BM_Quadtree, a_level_below_n_yields_the_zero_tile_and_ends)
{
    EXPECT_EQ(Tiles({6, 5, 1, 0, 1, 0, 6, 0, 0, 0, 0}), (std::vector{Tile(0, 0, 0)}));
    EXPECT_EQ(Tiles({6, 60, 1, 0, 1, 0}), (std::vector{Tile(0, 0, 0)})); // size past 32 bits
    EXPECT_EQ(Tiles({0, 0, 1, 0, 1, 0}), (std::vector{Tile(0, 0, 0)}));  // no step
}

TEST(BM_Quadtree, a_detached_iterator_does_nothing)
{
    BM_Quadtree::TileIterator detached;
    ++detached;
    EXPECT_EQ(*detached, Tile(0, 0, 0));
}

TEST(BM_Quadtree, tiles_are_cut_at_the_image_edges)
{
    std::uint32_t width = 0, height = 0;
    BM_Quadtree::ClipTile(Tile(62, 0, 62), 100, 80, width, height);
    EXPECT_EQ(width, 38u);
    EXPECT_EQ(height, 62u);
    // The tile starts at x 124, past the width of 100, so its width is 0 rather than a wrapped
    // negative; its height is 80 - 62 = 18.
    BM_Quadtree::ClipTile(Tile(124, 62, 62), 100, 80, width, height);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 18u);
}

TEST(BM_Quadtree, the_list_is_taken_from_the_first_tile_block_of_an_image)
{
    BM_PixelMap<BM_PixelGray8> image(4, 4);
    BM_Quadtree::TileInfo info;
    EXPECT_FALSE(info.InitWithBitmap(image));
    std::vector<unsigned char> block = MakeBlock(BM_Bitmap::kTileList, 14, 6);
    const unsigned char record[] = {6, 1, 0, 2, 0};
    // The record fills offsets 9 to 13, behind the byte that sets the step, which makes the list
    // six bytes long.
    std::copy(record, record + 5, block.begin() + 9);
    image.AppendAnnotation(MakeBlock(BM_Bitmap::kMinGrayLevel, 12, 1).data());
    image.AppendAnnotation(block.data());
    ASSERT_TRUE(info.InitWithBitmap(image));
    EXPECT_EQ(info.GetData().size(), 6u);
    EXPECT_EQ(*info.TileBegin(), Tile(62, 124, 62));
}
