#pragma once
// The image over one pixel type T: the image the rest of the program creates,
// converts, resizes, draws and stores. Sizes are computed in 64 bits; a map
// whose buffer would not fit the 32-bit size raises std::bad_array_new_length.

#include "BM_PixelConversion.h"
#include "BM_UncompressedBitmap.h"

#include <cstring>
#include <new>
#include <type_traits>

template <class T> class BM_PixelMap : public BM_UncompressedBitmap
{
public:
    using Pixel = T;
    static constexpr unsigned kBits = T::kBits;

    // Rows start on 4-byte boundaries; 32-bit rows are exactly width x 4.
    static std::uint64_t ComputeRowBytes(std::uint64_t width)
    {
        if constexpr (kBits == 32)
            return width * 4;
        else
            return ((width * kBits + 7) / 8 + 3) & ~std::uint64_t(3);
    }
    // Byte count of a width x height map; raises when it does not fit.
    static std::uint32_t ComputeImageSize(std::uint64_t width, std::uint64_t height)
    {
        const std::uint64_t rowBytes = ComputeRowBytes(width);
        if (rowBytes > kMaxBufferSize || (height != 0 && rowBytes > kMaxBufferSize / height))
            throw std::bad_array_new_length();
        return static_cast<std::uint32_t>(rowBytes * height);
    }

    BM_PixelMap() = default;
    BM_PixelMap(std::uint32_t width, std::uint32_t height)
        : BM_UncompressedBitmap(ComputeImageSize(width, height), width, height)
    {
        SetRowBytes(static_cast<std::uint32_t>(ComputeRowBytes(width)));
    }
    BM_PixelMap(unsigned char* buffer, std::uint32_t width, std::uint32_t height, bool owned)
        : BM_UncompressedBitmap(buffer, ComputeImageSize(width, height), width, height, owned)
    {
        SetRowBytes(static_cast<std::uint32_t>(ComputeRowBytes(width)));
    }
    // Wraps pixels laid out by someone else (the platform's drawing) without a copy.
    BM_PixelMap(unsigned char* buffer, std::uint32_t width, std::uint32_t height, std::uint32_t rowBytes,
                bool owned)
        : BM_UncompressedBitmap(buffer, CheckedBufferSize(std::uint64_t(rowBytes) * height), width, height,
                                owned)
    {
        SetRowBytes(rowBytes);
    }
    BM_PixelMap(const BM_PixelMap& other) : BM_UncompressedBitmap() { *this = other; }
    BM_PixelMap& operator=(const BM_PixelMap& other)
    {
        if (this != &other) {
            BM_Bitmap::operator=(other);
            SetRowBytes(other.GetRowBytes());
        }
        return *this;
    }

    unsigned GetPixelFormat() const override { return T::kFormat; }
    BM_Bitmap* Duplicate() const override { return new BM_PixelMap(*this); }

    // A new zero-filled owned buffer of the given size; annotation blocks are
    // dropped. The old buffer stays when the allocation fails.
    void Reconstruct(std::uint32_t width, std::uint32_t height)
    {
        const std::uint32_t size = ComputeImageSize(width, height);
        unsigned char* buffer = AllocateZeroed(size);
        Set(buffer, size, width, height, true);
        SetRowBytes(static_cast<std::uint32_t>(ComputeRowBytes(width)));
    }
    void Reconstruct(unsigned char* buffer, std::uint32_t width, std::uint32_t height, std::uint32_t rowBytes,
                     bool owned)
    {
        Set(buffer, CheckedBufferSize(std::uint64_t(rowBytes) * height), width, height, owned);
        SetRowBytes(rowBytes);
    }

    unsigned char* GetPixelAddressAt(std::uint32_t x, std::uint32_t y)
    {
        return GetRow(y) + (std::size_t(x) * kBits) / 8;
    }
    const unsigned char* GetPixelAddressAt(std::uint32_t x, std::uint32_t y) const
    {
        return GetRow(y) + (std::size_t(x) * kBits) / 8;
    }
    T* GetRowPixels(std::uint32_t y) requires(!BM_IsSubbytePixel<T>)
    {
        return reinterpret_cast<T*>(GetRow(y));
    }
    const T* GetRowPixels(std::uint32_t y) const requires(!BM_IsSubbytePixel<T>)
    {
        return reinterpret_cast<const T*>(GetRow(y));
    }

    T& GetPixelAt(std::uint32_t x, std::uint32_t y) requires(!BM_IsSubbytePixel<T>)
    {
        return *reinterpret_cast<T*>(GetPixelAddressAt(x, y));
    }
    const T& GetPixelAt(std::uint32_t x, std::uint32_t y) const requires(!BM_IsSubbytePixel<T>)
    {
        return *reinterpret_cast<const T*>(GetPixelAddressAt(x, y));
    }
    // Sub-byte maps hand out the pixel's value, not a reference.
    T GetPixelAt(std::uint32_t x, std::uint32_t y) const requires(BM_IsSubbytePixel<T>)
    {
        const unsigned shift = 8 - kBits - (x * kBits) % 8;
        return T{static_cast<unsigned char>((*GetPixelAddressAt(x, y) >> shift) & ((1u << kBits) - 1))};
    }

    void SetPixelAt(std::uint32_t x, std::uint32_t y, const T& pixel)
    {
        if constexpr (BM_IsSubbytePixel<T>) {
            const unsigned shift = 8 - kBits - (x * kBits) % 8;
            const unsigned mask = ((1u << kBits) - 1) << shift;
            unsigned char& byte = *GetPixelAddressAt(x, y);
            byte = static_cast<unsigned char>((byte & ~mask) | ((unsigned(pixel.value) << shift) & mask));
        } else {
            std::memcpy(GetPixelAddressAt(x, y), &pixel, sizeof(T));
        }
    }

    void SetPixelAt(int x, int y, const BM_PixelBgra32& colour) override;
};

// Sets the bit of pixel (x, y) of a 1-bit map to 1.
inline void SetBitInBitmap(std::uint32_t x, std::uint32_t y, BM_PixelMap<BM_Pixel1>& map)
{
    *map.GetPixelAddressAt(x, y) |= static_cast<unsigned char>(1u << (7 - x % 8));
}

// The colour setter: 16-bit maps keep alpha when it is not 0, 1-bit maps set
// every non-black colour, grey and packed maps follow the conversion rules.
template <class T> void BM_PixelMap<T>::SetPixelAt(int x, int y, const BM_PixelBgra32& colour)
{
    const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
    T pixel{};
    if constexpr (Sg_Pixel16<T>) {
        pixel.set(colour.red >> 3, colour.green >> 3, colour.blue >> 3, colour.alpha != 0 ? 1u : 0u);
    } else if constexpr (std::is_same_v<T, BM_Pixel1>) {
        pixel.value = (colour.red | colour.green | colour.blue) != 0 ? 1 : 0;
    } else if constexpr (BM_IsSubbytePixel<T>) {
        const unsigned grey = std::max({colour.red, colour.green, colour.blue});
        pixel.value = static_cast<unsigned char>(grey >> (8 - T::kBits));
    } else if constexpr (std::is_same_v<T, BM_PixelRgba64>) {
        pixel = {std::uint16_t(colour.red * 257u), std::uint16_t(colour.green * 257u),
                 std::uint16_t(colour.blue * 257u), std::uint16_t(colour.alpha * 257u)};
    } else {
        Sg_ConvertPixel(pixel, colour);
    }
    SetPixelAt(ux, uy, pixel);
}
