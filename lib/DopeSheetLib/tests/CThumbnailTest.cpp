// Drawing thumbnails: rendered once per stamp, rendered again after an edit
// or an unsynchronize, kept per scene and shared level, and none for a new
// drawing without a picture.

#include "CThumbnail.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "DS_DialogFixture.h"
#include "GR_BitmapDrawingObj.h"

#include <QImage>

namespace {

class Thumbnails : public DS_DialogFixture
{
protected:
    AS_DopeSheetDrawingObj* Drawing(bool withPicture)
    {
        if (!m_level) {
            m_level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
            m_scene->AddLevel(m_level);
        }
        const DopeSheetDrawingId id = m_level->CreateDrawing();
        AS_DopeSheetDrawingObj* drawing = m_level->GetDrawing(id);
        if (withPicture) {
            auto* picture = new BM_PixelMap<BM_PixelBgra32>(10, 10);
            for (std::uint32_t y = 0; y < 10; ++y)
                for (std::uint32_t x = 0; x < 10; ++x)
                    picture->SetPixelAt(x, y, BM_PixelBgra32{0, 0, 255, 255});
            drawing->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(picture)));
        }
        return drawing;
    }
    AS_CommonLevelId Level() const { return m_level->GetCommonLevelId(); }

    AS_VectorGraphicLevelObj* m_level = nullptr;
    CThumbnailDrawingMgr m_thumbnails;
};

TEST_F(Thumbnails, rendered_once_per_stamp)
{
    AS_DopeSheetDrawingObj* drawing = Drawing(true);
    EXPECT_TRUE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));
    EXPECT_TRUE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), nullptr));
    CThumbnail* first = m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(50, 50));
    const QColor middle = first->toImage().pixelColor(25, 25);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.blue(), 60);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 1U);
    m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 1U);

    drawing->GetDrawingObj()->UpdateModificationFlags();
    EXPECT_FALSE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));
    m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 2U);
    EXPECT_TRUE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));

    m_thumbnails.UnSynchronizeThumbnail(m_scene->GetDopeSheetId(), Level(), drawing);
    EXPECT_FALSE(m_thumbnails.IsSynchronizedThumbnail(m_scene->GetDopeSheetId(), Level(), drawing));
    m_thumbnails.UpdateThumbnail(m_scene, Level(), drawing, nullptr);
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 3U);
}

TEST_F(Thumbnails, keyed_by_scene_and_shared_level)
{
    AS_DopeSheetDrawingObj* a = Drawing(true);
    AS_DopeSheetDrawingObj* b = Drawing(true);
    AS_DopeSheetDrawingObj* none = Drawing(false);
    // A drawing never painted: unsynchronizing it makes no entry.
    m_thumbnails.UnSynchronizeThumbnail(m_scene->GetDopeSheetId(), Level(), a);
    EXPECT_EQ(m_thumbnails.GetCount(), 0U);
    m_thumbnails.UpdateThumbnail(m_scene, Level(), a, nullptr);
    m_thumbnails.UpdateThumbnail(m_scene, Level(), b, nullptr);
    // A clone asks with the same shared level: the same thumbnail.
    EXPECT_EQ(m_thumbnails.UpdateThumbnail(m_scene, Level(), a, nullptr),
              m_thumbnails.UpdateThumbnail(m_scene, Level(), a, nullptr));
    EXPECT_EQ(m_thumbnails.GetRenderCount(), 2U);
    // Another shared level is another entry.
    m_thumbnails.UpdateThumbnail(m_scene, AS_CommonLevelId(Level().GetValue() + 1), a, nullptr);
    EXPECT_EQ(m_thumbnails.GetCount(), 3U);
    EXPECT_EQ(m_thumbnails.UpdateThumbnail(m_scene, Level(), none, nullptr), nullptr);
    EXPECT_EQ(m_thumbnails.GetCount(), 4U);
    m_thumbnails.DestroyThumbnailsForLevel(m_scene->GetDopeSheetId(), Level());
    EXPECT_EQ(m_thumbnails.GetCount(), 1U);
    m_thumbnails.DestroyAllThumbnails();
    EXPECT_EQ(m_thumbnails.GetCount(), 0U);
}

TEST(ThumbnailReduction, averages_three_by_three_blocks_with_truncation)
{
    // Columns repeat 2, 0, 0 (averages to 0.67) in red and 255, 255, 254
    // (254.67) in green: a rounding filter would give 1 and 255.
    QImage big(150, 90, QImage::Format_ARGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, qRgb(x % 3 == 0 ? 2 : 0, x % 3 == 2 ? 254 : 255, y < 45 ? 30 : 90));
    const QImage small = DS_ReduceThumbnail(big, 50, 30);
    ASSERT_EQ(small.size(), QSize(50, 30));
    EXPECT_EQ(small.format(), QImage::Format_RGB32);
    for (const QPoint at : {QPoint(0, 0), QPoint(49, 14), QPoint(20, 15), QPoint(49, 29)}) {
        const QRgb pixel = small.pixel(at);
        EXPECT_EQ(qRed(pixel), 0) << at.x() << "," << at.y();
        EXPECT_EQ(qGreen(pixel), 254) << at.x() << "," << at.y();
        EXPECT_EQ(qBlue(pixel), at.y() < 15 ? 30 : 90) << at.x() << "," << at.y();
        EXPECT_EQ(qAlpha(pixel), 255);
    }
    // Whole source pixels per box, none shared: five columns into two take
    // columns 0-1 and 2-4 (an area filter would mix column 2 into both).
    QImage five(5, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            five.setPixel(x, y, x < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QImage two = DS_ReduceThumbnail(five, 2, 2);
    EXPECT_EQ(two.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(two.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
