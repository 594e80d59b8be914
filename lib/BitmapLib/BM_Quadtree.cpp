/*
 * Turns a stored tile list into tiles on demand. The bytes are copied in from a buffer or an
 * image's annotation block, and an iterator that holds just a byte position and a pointer to the
 * list decodes a record when it is dereferenced. The list must therefore outlive its iterators and
 * not be refilled during a walk. End marker, truncated record and unusable record all lead to the
 * position TileEnd gives, so a loop over damaged bytes still ends.
 */
#include "BM_Quadtree.h"

#include "BM_Bitmap.h"

#include <algorithm>
#include <limits>

void BM_Quadtree::TileInfo::InitWithBuffer(const unsigned char* bytes, std::size_t count)
{
    if (bytes == nullptr || count == 0)
        m_data.clear();
    else
        m_data.assign(bytes, bytes + count);
}

bool BM_Quadtree::TileInfo::InitWithBitmap(const BM_Bitmap& image)
{
    std::uint32_t size = 0;
    const unsigned char* data = image.FindAnnotation(BM_Bitmap::kTileList, size);
    // When no block is found data is null, and InitWithBuffer then clears the list, so tiles of an
    // earlier image do not linger.
    InitWithBuffer(data, size);
    return data != nullptr;
}

BM_Quadtree::TileIterator BM_Quadtree::TileInfo::TileBegin() const
{
    // An empty list, or one that ends at once, begins at its end.
    if (m_data.size() <= 1 || m_data[1] == kEndLevel)
        return TileEnd();
    return TileIterator(this, 1);
}

bool BM_Quadtree::TileIterator::IsValidRecord() const
{
    if (m_info == nullptr)
        return false;
    const std::vector<unsigned char>& data = m_info->m_data;
    if (data.empty() || m_pos >= data.size() || data.size() - m_pos < kRecordSize)
        return false;
    const unsigned n = data[0];
    const unsigned level = data[m_pos];
    // s = 2^n - 2 must be a positive step, and the size s x 2^(L - n) must
    // fit: a level below n would shift by a negative count.
    return level != kEndLevel && n >= 2 && n <= 31 && level >= n && level - n <= 31;
}

BM_Quadtree::TileIterator& BM_Quadtree::TileIterator::operator++()
{
    if (m_info == nullptr)
        return *this;
    const std::size_t end = m_info->m_data.size();
    const bool stop = !IsValidRecord(); // a record that yields no tile ends the walk
    if (m_pos < end)
        m_pos += kRecordSize;
    if (stop || m_pos >= end || m_info->m_data[m_pos] == kEndLevel)
        m_pos = end;
    return *this;
}

BM_Quadtree::Tile BM_Quadtree::TileIterator::operator*() const
{
    if (!IsValidRecord())
        return Tile();
    const std::vector<unsigned char>& data = m_info->m_data;
    const unsigned n = data[0];
    const unsigned level = data[m_pos];
    const std::uint64_t cx = data[m_pos + 1] | (unsigned(data[m_pos + 2]) << 8);
    const std::uint64_t cy = data[m_pos + 3] | (unsigned(data[m_pos + 4]) << 8);
    // With n = 8 the step is 254: column 3 gives x = 762, and level 10 gives a size of 254 x 4 =
    // 1016. The ranges checked by IsValidRecord keep these 64-bit values from overflowing.
    const std::uint64_t step = (std::uint64_t(1) << n) - 2;
    const std::uint64_t size = step << (level - n);
    const std::uint64_t x = cx * step, y = cy * step;
    constexpr std::uint64_t maxCoordinate = std::numeric_limits<std::int32_t>::max();
    // Such a record gives the zero tile but, unlike one that IsValidRecord rejects, does not end
    // the walk.
    if (size > std::numeric_limits<std::uint32_t>::max() || x > maxCoordinate || y > maxCoordinate)
        return Tile();
    return Tile{UT_Point(static_cast<int>(x), static_cast<int>(y)), static_cast<std::uint32_t>(size)};
}

void BM_Quadtree::ClipTile(const Tile& tile, std::uint32_t imageWidth, std::uint32_t imageHeight,
                           std::uint32_t& width, std::uint32_t& height)
{
    auto clip = [](std::int64_t start, std::uint32_t size, std::uint32_t limit) -> std::uint32_t {
        if (start < 0 || start >= limit)
            return 0;
        // A 254-pixel tile that starts at 762 in a 1000-pixel image is cut to 238.
        return static_cast<std::uint32_t>(std::min<std::int64_t>(size, limit - start));
    };
    width = clip(tile.position.x, tile.size, imageWidth);
    height = clip(tile.position.y, tile.size, imageHeight);
}
