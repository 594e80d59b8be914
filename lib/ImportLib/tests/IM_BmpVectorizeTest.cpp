// The vectorizer's preview: outlines traced where the grey is darker than
// the threshold, or the image itself with texture.

#include "IM_BmpVectorize.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"

#include "AS_CellIterator.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// A white 40 x 20 bitmap with a grey square of that value from (10, 5) to (20, 15).
BM_PixelMap<BM_PixelBgra32> Square(unsigned char grey)
{
    BM_PixelMap<BM_PixelBgra32> map(40, 20);
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 40; ++x) {
            const bool in = x >= 10 && x < 20 && y >= 5 && y < 15;
            const unsigned char v = in ? grey : 255;
            map.SetPixelAt(x, y, BM_PixelBgra32{v, v, v, 255});
        }
    return map;
}

QImage Preview(const BM_PixelMap<BM_PixelBgra32>& map, unsigned char threshold, unsigned filter,
               unsigned type, UT_Rect area = UT_Rect(0, 0, 1024, 1024))
{
    IM_BmpVectorize vectorizer(AS_CellIterator(), nullptr);
    vectorizer.Init(&map);
    QPixmap picture;
    vectorizer.GetPreview(picture, area, threshold, filter, type, nullptr);
    return picture.toImage();
}

TEST(BmpVectorizePreview, a_square_darker_than_the_threshold_is_traced_black_on_white)
{
    struct Case
    {
        unsigned char grey, threshold;
        unsigned filter;
        bool black;
    };
    const Case cases[] = {
        {100, 178, IM_BmpVectorize::kNoFilter, true}, {200, 178, IM_BmpVectorize::kNoFilter, false},
        {0, 0, IM_BmpVectorize::kNoFilter, false},    {0, 255, IM_BmpVectorize::kMean9, true},
        {0, 128, IM_BmpVectorize::kSharpening, true}, {0, 128, IM_BmpVectorize::kMean5, true},
        {100, 178, IM_BmpVectorize::kHighPass, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.grey) << " " << int(c.threshold) << " " << c.filter);
        const QImage image = Preview(Square(c.grey), c.threshold, c.filter, IM_BmpVectorize::eBlackAndWhite);
        ASSERT_EQ(image.size(), QSize(40, 20));
        EXPECT_EQ(QColor(image.pixel(15, 10)), c.black ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(30, 10)), QColor(Qt::white));
    }
}

TEST(BmpVectorizePreview, with_texture_the_image_is_shown_fitted_into_the_area)
{
    const QImage image = Preview(Square(100), 178, IM_BmpVectorize::kNoFilter, IM_BmpVectorize::eWithTexture,
                                 UT_Rect(0, 0, 20, 20));
    ASSERT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(QColor(image.pixel(7, 5)), QColor(100, 100, 100));
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(255, 255, 255));
}

TEST(BmpVectorizePreview, no_bitmap_or_no_area_gives_no_picture)
{
    IM_BmpVectorize vectorizer(AS_CellIterator(), nullptr);
    QPixmap picture(4, 4);
    vectorizer.GetPreview(picture, UT_Rect(0, 0, 10, 10), 128, 1, 0, nullptr);
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(Preview(Square(0), 128, 1, 0, UT_Rect(0, 0, 0, 10)).isNull());
}

} // namespace
