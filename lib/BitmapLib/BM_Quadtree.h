#pragma once
// Tile lists: the square areas of a grey image that hold drawing, so that the
// renderer uploads and draws only those. A list travels with its image as an
// annotation block of kind 4. Format: byte 0 is n (tiles step by 2^n - 2
// pixels, leaving a one-pixel border round a 2^n texture), then 5-byte
// records: level L (255 ends the list), column and row indices (16-bit, low
// byte first). A tile covers (cx x s, cy x s) with size s x 2^(L - n).

#include "UT_Point.h"

#include <cstdint>
#include <vector>

class BM_Bitmap;

class BM_Quadtree
{
public:
    struct Tile
    {
        UT_Point position;
        std::uint32_t size = 0;

        friend bool operator==(const Tile&, const Tile&) = default;
    };

    class TileInfo;

    class TileIterator
    {
    public:
        TileIterator() = default;
        TileIterator(const TileInfo* info, std::size_t pos) : m_pos(pos), m_info(info) {}

        bool operator!=(const TileIterator& other) const { return m_pos != other.m_pos; }
        bool operator==(const TileIterator& other) const { return m_pos == other.m_pos; }
        TileIterator& operator++();
        // The zero tile for a detached iterator, at the end, on an end marker,
        // on a record cut short or one whose tile cannot be formed (a level
        // below n, a size or position out of range).
        Tile operator*() const;

    private:
        bool IsValidRecord() const;

        std::size_t m_pos = 0;
        const TileInfo* m_info = nullptr;
    };

    class TileInfo
    {
    public:
        TileInfo() = default;
        void InitWithBuffer(const unsigned char* bytes, std::size_t count);
        // The first tile list block of the image; false (list cleared) when it has none.
        bool InitWithBitmap(const BM_Bitmap& image);

        TileIterator TileBegin() const;
        TileIterator TileEnd() const { return TileIterator(this, m_data.size()); }
        const std::vector<unsigned char>& GetData() const { return m_data; }

    private:
        friend class TileIterator;
        std::vector<unsigned char> m_data;
    };

    static constexpr std::size_t kRecordSize = 5;
    static constexpr unsigned char kEndLevel = 255;

    // Width and height of a tile drawn inside an image: cut at its right and
    // bottom edges (0 for a tile that starts outside).
    static void ClipTile(const Tile& tile, std::uint32_t imageWidth, std::uint32_t imageHeight,
                         std::uint32_t& width, std::uint32_t& height);
};
