/*
 * Tests GR_BitmapDrawingObj, a drawing that holds at most one bitmap: its stored form, its box in
 * world and device coordinates, hit tests and drawing. Stored and LoadInto pass drawings through
 * an in-memory file, so that bytes can be compared, cut short or read as another file version.
 * Drawing goes through a renderer that records the calls it gets. Several tests also cover the
 * drawing without a bitmap.
 */
#include "GR_BitmapDrawingObj.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "CPersistentTypeBase.h"
#include "CTypeInfoRepository.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "GR_BezierPath2d.h"
#include "GR_RendererAdaptor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes which bitmaps it was asked to draw instead of drawing them. It keeps bare pointers and
// does not own them, so they may be compared only while the drawing is alive.
class RecordingRenderer : public GR_RendererAdaptor
{
public:
    void DrawVector(CGraphicOps&, GR_Layer const*) override {}
    void DrawImage(CGraphicOps&, BM_ZQVBitmap* bitmap) override { images.push_back(bitmap); }
    void DrawImageBoundingBox(CGraphicOps&, BM_ZQVBitmap* bitmap, VS_RGBA colour) override
    {
        boxes.push_back(bitmap);
        lastColour = colour;
    }
    void DrawText(CGraphicOps&, GR_TextLayer const*) override {}

    std::vector<BM_ZQVBitmap*> images;
    std::vector<BM_ZQVBitmap*> boxes;
    VS_RGBA lastColour;
};

BM_ZQVBitmap* Grey(std::uint32_t width, std::uint32_t height)
{
    auto* image = new BM_PixelMap<BM_PixelGray8>(width, height);
    // The values form a pattern instead of one flat grey. They wrap at 256: index 36 gives 252,
    // index 37 gives 259 - 256 = 3.
    for (std::uint32_t i = 0; i < image->GetSize(); ++i)
        image->GetBuffer()[i] = static_cast<unsigned char>(i * 7);
    return new BM_ZQVBitmap(image);
}

std::vector<unsigned char> Stored(GR_BitmapDrawingObj const& drawing)
{
    DB_MemFile file;
    CPersistentStore store(file, false);
    drawing.Store(store);
    // Copies the range between the two pointers into the returned vector, which happens before the
    // local file and its buffer are destroyed.
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

void LoadInto(GR_BitmapDrawingObj& drawing, std::vector<unsigned char> const& bytes, int version = 57)
{
    DB_MemFile file;
    file.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    // The write leaves the file at its end, so it is rewound before reading. The version has to be
    // set before Load, which picks the layout by it.
    file.Reset();
    CPersistentStore store(file, false);
    store.SetFileVersion(version);
    drawing.Load(store);
}

GR_BezierPath2d BitmapPolyline(std::vector<GR_Point2d> const& points)
{
    // Each point is flagged as lying on the curve, so the path consists of straight lines.
    GR_BezierPath2d path;
    for (GR_Point2d const& p : points)
        path.Append(p, true);
    return path;
}

} // namespace

TEST(GR_BitmapDrawingObj, stores_a_presence_flag_and_the_bitmap_and_reads_them_back)
{
    GR_BitmapDrawingObj empty;
    // Without a bitmap the flag byte is the whole stored form.
    EXPECT_EQ(Stored(empty), std::vector<unsigned char>{0});

    GR_BitmapDrawingObj drawing(Grey(5, 3));
    std::vector<unsigned char> const bytes = Stored(drawing);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 1);

    GR_BitmapDrawingObj loaded;
    auto const before = loaded.GetModificationStamp().GetValue();
    LoadInto(loaded, bytes);
    EXPECT_GT(loaded.GetModificationStamp().GetValue(), before);
    ASSERT_NE(loaded.GetBitmap(), nullptr);
    EXPECT_EQ(loaded.GetBitmap()->GetWidth(), 5u);
    EXPECT_EQ(loaded.GetBitmap()->GetHeight(), 3u);
    EXPECT_EQ(Stored(loaded), bytes);

    // Loading an empty drawing over it drops the bitmap.
    LoadInto(loaded, {0});
    EXPECT_EQ(loaded.GetBitmap(), nullptr);
}

TEST(GR_BitmapDrawingObj, old_files_carry_an_integer_before_the_flag)
{
    // The same five bytes are read in two ways. Up to version 31 the first four are the integer
    // and the last is a cleared flag; from 32 on the first byte is already the flag, and being
    // non-zero it announces a bitmap.
    std::vector<unsigned char> const bytes{0x2A, 0, 0, 0, 0};
    GR_BitmapDrawingObj old;
    LoadInto(old, bytes, 31); // the integer, then "no bitmap"
    EXPECT_EQ(old.GetBitmap(), nullptr);
    GR_BitmapDrawingObj current;
    LoadInto(current, bytes, 32); // a set flag, then an empty bitmap body
    EXPECT_NE(current.GetBitmap(), nullptr);
}

TEST(GR_BitmapDrawingObj, a_damaged_body_throws_and_keeps_the_drawing)
{
    GR_BitmapDrawingObj drawing(Grey(4, 4));
    std::vector<unsigned char> bytes = Stored(GR_BitmapDrawingObj(Grey(8, 8)));
    bytes.resize(bytes.size() / 2);
    // The flag is intact but the body breaks off half way. The old 4 by 4 bitmap survives only if
    // Load replaces it after the new one has been read in full.
    EXPECT_THROW(LoadInto(drawing, bytes), DB_Exception);
    ASSERT_NE(drawing.GetBitmap(), nullptr);
    EXPECT_EQ(drawing.GetBitmap()->GetWidth(), 4u);
    // With no bytes at all even the flag is missing, which must throw as well.
    EXPECT_THROW(LoadInto(drawing, {}), DB_Exception);
}

TEST(GR_BitmapDrawingObj, is_registered_as_type_203)
{
    CPersistentTypeBase* const factory = CTypeInfoRepository::FindFactory(203);
    ASSERT_NE(factory, nullptr);
    // The factory returns a new object through its base type; the smart pointer deletes it, and
    // the cast checks that the number leads to this class.
    std::unique_ptr<CPersistentObjBase> created(factory->CreateObject());
    EXPECT_NE(dynamic_cast<GR_BitmapDrawingObj*>(created.get()), nullptr);
}

TEST(GR_BitmapDrawingObj, world_box_is_centred_with_the_bitmaps_aspect)
{
    GR_BitmapDrawingObj drawing(Grey(640, 480));
    GR_Box2d const box = drawing.GetWorldBBox();
    // The width is fixed at 5000 units and the height follows the aspect: 5000 * 480 / 640 = 3750,
    // so 1875 to each side of the origin. Without a bitmap the height is 0.
    EXPECT_EQ(box.GetMin(), GR_Point2d(-2500, -1875));
    EXPECT_EQ(box.GetMax(), GR_Point2d(2500, 1875));

    GR_BitmapDrawingObj none;
    EXPECT_EQ(none.GetWorldBBox().GetMax(), GR_Point2d(2500, 0));

    // Identity matrices: world (-1..1) covers the window.
    RecordingRenderer renderer;
    CGraphicOps ops(&renderer);
    ops.SetWindowCoord(0, 0, 200, 100);
    GR_Box2d device;
    ops.WorldToDevice(GR_Box2d(), device);
    EXPECT_TRUE(device.IsEmpty());
    VS_Matrix scale;
    // Scales the box of 2500 by 1875 half sizes to -1..1, so it should fill the 200 by 100 window.
    // The tolerance below absorbs the rounding of the float factors.
    ops.SetViewMatrix(scale.ScaleMatrix(1.0f / 2500.0f, 1.0f / 1875.0f, 1.0f));
    device = drawing.GetDeviceBBox(ops);
    EXPECT_NEAR(device.GetMin().x, 0.0, 1e-3);
    EXPECT_NEAR(device.GetMin().y, 0.0, 1e-3);
    EXPECT_NEAR(device.GetMax().x, 200.0, 1e-3);
    EXPECT_NEAR(device.GetMax().y, 100.0, 1e-3);
}

TEST(GR_BitmapDrawingObj, hit_tests_against_the_world_box)
{
    GR_BitmapDrawingObj drawing(Grey(100, 100)); // -2500..2500 both ways
    EXPECT_FALSE(drawing.IsIntersecting(GR_BezierPath2d()));
    // The stroke starts inside the box, which is a hit although it leaves again.
    EXPECT_TRUE(drawing.IsIntersecting(BitmapPolyline({{0, 0}, {9000, 9000}})));
    // A lasso around the whole bitmap contains its corner.
    EXPECT_TRUE(drawing.IsIntersecting(
        BitmapPolyline({{-3000, -3000}, {3000, -3000}, {3000, 3000}, {-3000, 3000}, {-3000, -3000}})));
    // A stroke starting outside and crossing an edge.
    EXPECT_TRUE(drawing.IsIntersecting(BitmapPolyline({{-3000, 0}, {-2000, 0}})));
    // The stroke stops at -2600, short of the edge at -2500.
    EXPECT_FALSE(drawing.IsIntersecting(BitmapPolyline({{-3000, 0}, {-2600, 0}})));
}

TEST(GR_BitmapDrawingObj, draws_through_the_renderer_only_with_a_bitmap)
{
    RecordingRenderer renderer;
    CGraphicOps ops(&renderer);
    GR_BitmapDrawingObj none;
    none.Draw(ops);
    none.DrawOutline(ops, VS_RGBA(1, 2, 3, 4));
    EXPECT_TRUE(renderer.images.empty());
    EXPECT_TRUE(renderer.boxes.empty());

    GR_BitmapDrawingObj drawing(Grey(2, 2));
    drawing.Draw(ops);
    drawing.DrawOutline(ops, VS_RGBA(1, 2, 3, 4));
    ASSERT_EQ(renderer.images.size(), 1u);
    EXPECT_EQ(renderer.images[0], drawing.GetBitmap());
    ASSERT_EQ(renderer.boxes.size(), 1u);
    EXPECT_EQ(renderer.lastColour, VS_RGBA(1, 2, 3, 4));

    CGraphicOps noRenderer(nullptr);
    drawing.Draw(noRenderer); // nothing to draw with
}
