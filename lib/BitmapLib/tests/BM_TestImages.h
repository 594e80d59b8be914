#pragma once
// Small images built in code for the bitmap tests.

#include "BM_PixelMap.h"

#include <cstdint>
#include <vector>

// A 12-byte annotation block of the given kind holding one byte.
inline std::vector<unsigned char> MakeBlock(std::uint32_t kind, std::uint32_t size, unsigned char value)
{
    std::vector<unsigned char> block(size < 9 ? 9 : size, 0);
    const BM_Bitmap::AnnotationDataHeader_t header{kind, size};
    std::memcpy(block.data(), &header, sizeof header);
    block[8] = value;
    return block;
}

// Every pixel gets a value that depends on its position, so that misplaced
// pixels show.
template <class T> BM_PixelMap<T> MakePattern(std::uint32_t width, std::uint32_t height)
{
    BM_PixelMap<T> map(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        unsigned char* row = map.GetRow(y);
        const std::size_t used = (std::size_t(width) * T::kBits + 7) / 8;
        for (std::size_t i = 0; i < used; ++i)
            row[i] = static_cast<unsigned char>(i * 37 + y * 101 + 11);
    }
    return map;
}

template <class T> int CountAnnotations(const T& image)
{
    int count = 0;
    for (const unsigned char* block = image.AnnotationBegin(); block != image.AnnotationEnd();
         block = image.AnnotationNext(block))
        ++count;
    return count;
}
