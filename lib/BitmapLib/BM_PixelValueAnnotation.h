#pragma once
// A 12-byte annotation block holding one small value (the minimum or maximum
// grey level of an image). Built from an image it holds the value of the last
// block of its kind found there, or the default.

#include "BM_Bitmap.h"

#include <cstring>

template <class V, BM_Bitmap::AnnotationType_t Kind> class BM_PixelValueAnnotation
{
    static_assert(sizeof(V) <= 4);

public:
    explicit BM_PixelValueAnnotation(V value) { SetValue(value); }
    BM_PixelValueAnnotation(const BM_Bitmap& image, V defaultValue)
    {
        SetValue(defaultValue);
        BM_Bitmap::AnnotationDataHeader_t header{};
        for (const unsigned char* block = image.AnnotationBegin(); block != image.AnnotationEnd();
             block = image.AnnotationNext(block)) {
            if (!image.ReadAnnotation(block, header))
                break;
            if (header.type == Kind && header.size >= sizeof m_bytes)
                std::memcpy(&m_value, block + BM_Bitmap::kAnnotationHeaderSize, sizeof(V));
        }
    }

    V GetValue() const { return m_value; }
    void SetValue(V value)
    {
        m_value = value;
        std::memset(m_bytes, 0, sizeof m_bytes);
        const BM_Bitmap::AnnotationDataHeader_t header{Kind, sizeof m_bytes};
        std::memcpy(m_bytes, &header, sizeof header);
        std::memcpy(m_bytes + BM_Bitmap::kAnnotationHeaderSize, &value, sizeof(V));
    }
    // The block's bytes, ready for BM_Bitmap::AppendAnnotation.
    const unsigned char* GetBlock() const { return m_bytes; }

private:
    V m_value{};
    unsigned char m_bytes[12];
};

using BM_MinGrayAnnotation = BM_PixelValueAnnotation<unsigned char, BM_Bitmap::kMinGrayLevel>;
using BM_MaxGrayAnnotation = BM_PixelValueAnnotation<unsigned char, BM_Bitmap::kMaxGrayLevel>;
