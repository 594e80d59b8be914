/*
 * Runs the bitmap upload against a canvas that records textures and tiles instead of calling
 * OpenGL, then checks texture sizes, border texels, tile coordinates and channel order.
 * AddBitmapImpl cuts an image into pieces no larger than the given limit, and each piece arrives
 * as an UploadTexture call followed by a RenderOneTile call. The fake canvas relies on that
 * pairing to link a tile to its texture. Grey test images follow a formula, so a texel's value
 * shows which source pixel it came from.
 */
#include "VS_BitmapRenderGL.h"

#include "BM_PixelValueAnnotation.h"
#include "BM_Quadtree.h"
#include "VS_CanvasGL.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An OpenGL canvas without GL: it keeps every texture the upload makes (size,
// formats, pixels) and every tile it records.
class UploadCanvas : public VS_CanvasGL
{
public:
    struct Texture
    {
        unsigned width;
        unsigned height;
        int internalFormat;
        unsigned format;
        std::vector<unsigned char> pixels;
        unsigned rowBytes;
    };
    // The s and t values are texture coordinates of the piece; the x and y values are its place in
    // the image as fractions from 0 to 1.
    struct Tile
    {
        float s0, t0, s1, t1, x0, y0, x1, y1;
        std::size_t texture;
    };

    bool Current() override { return false; }
    VS_CanvasTextureObj* UploadTexture(unsigned width, unsigned height, int internalFormat, unsigned format,
                                       void const* pixels) override
    {
        unsigned const bytes = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
        // Rows are padded to a multiple of four bytes, OpenGL's default unpack alignment: 5 RGB
        // pixels take 15 bytes and occupy 16. The source must hold that padding for the last row
        // too, because whole rows are copied.
        unsigned const rowBytes = (width * bytes + 3) & ~3u;
        auto const* data = static_cast<unsigned char const*>(pixels);
        textures.push_back({width, height, internalFormat, format,
                            std::vector<unsigned char>(data, data + std::size_t(rowBytes) * height),
                            rowBytes});
        return new VS_CanvasTextureObj;
    }
    void RenderOneTile(VS_CanvasTextureObj* texture, float s0, float t0, float s1, float t1, float x0,
                       float y0, float x1, float y1) override
    {
        // The texture object made in UploadTexture ends here. The tile is given the index of the
        // latest texture, so a caller that uploaded several pieces before drawing the first would
        // get wrong indices.
        delete texture;
        tiles.push_back({s0, t0, s1, t1, x0, y0, x1, y1, textures.size() - 1});
    }
    // The byte of texture k at (x, y), channel c.
    unsigned char At(std::size_t k, unsigned x, unsigned y, unsigned c = 0) const
    {
        // There is no bounds check: k, x and y must lie within what was recorded, and c below the
        // format's bytes per pixel.
        Texture const& t = textures[k];
        unsigned const bytes = t.format == GL_RGBA ? 4 : t.format == GL_RGB ? 3 : 1;
        return t.pixels[std::size_t(y) * t.rowBytes + x * bytes + c];
    }

    std::vector<Texture> textures;
    std::vector<Tile> tiles;
};

// A grey image whose pixel (x, y) is (x + 7 y) mod 256.
BM_PixelMap<BM_PixelGray8> Grey(unsigned width, unsigned height)
{
    BM_PixelMap<BM_PixelGray8> map(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            map.SetPixelAt(x, y, BM_PixelGray8{static_cast<unsigned char>((x + 7 * y) % 256)});
    return map;
}

// Must stay the same formula as in Grey, since the tests compare uploaded texels with it.
unsigned char Value(unsigned x, unsigned y)
{
    return static_cast<unsigned char>((x + 7 * y) % 256);
}

} // namespace

TEST(BitmapUpload, power_of_two_sizes_are_capped_at_the_limit)
{
    struct Case
    {
        unsigned n, limit, size;
    };
    // Sizes round up to a power of two and then stop at the limit: 129 gives 256, while 257 would
    // give 512 and is held at 256. Zero stays zero.
    for (Case const& c : {Case{0, 256, 0}, Case{1, 256, 1}, Case{3, 256, 4}, Case{256, 256, 256},
                          Case{257, 256, 256}, Case{129, 2048, 256}})
        EXPECT_EQ(Sg_GetBestPower2Size(c.n, c.limit), c.size) << c.n;
    EXPECT_EQ(Sg_ConservativeTextureSize(2048, true), 256u);
    EXPECT_EQ(Sg_ConservativeTextureSize(2048, false), 2048u);
    EXPECT_EQ(Sg_ConservativeTextureSize(256, true), 256u);
}

TEST(BitmapUpload, a_one_pixel_image_is_one_texture_without_repeats)
{
    UploadCanvas canvas;
    BM_PixelMap<BM_PixelRgba32> image(1, 1);
    image.SetPixelAt(0u, 0u, BM_PixelRgba32{10, 20, 30, 40});
    canvas.AddBitmapImpl(image, 256);
    ASSERT_EQ(canvas.textures.size(), 1u);
    EXPECT_EQ(canvas.textures[0].width, 1u);
    EXPECT_EQ(canvas.textures[0].height, 1u);
    EXPECT_EQ(canvas.textures[0].format, unsigned(GL_RGBA));
    EXPECT_EQ(canvas.At(0, 0, 0, 2), 30);
    ASSERT_EQ(canvas.tiles.size(), 1u);
    UploadCanvas::Tile const& t = canvas.tiles[0];
    // One pixel fills its one-texel texture completely, so there is no spare texel for a repeated
    // edge and the coordinates run to 1.
    EXPECT_FLOAT_EQ(t.s1, 1.0f);
    EXPECT_FLOAT_EQ(t.t1, 1.0f);
    EXPECT_FLOAT_EQ(t.x1, 1.0f);
    EXPECT_FLOAT_EQ(t.y1, 1.0f);
}

TEST(BitmapUpload, edge_texels_repeat_the_last_column_row_and_corner)
{
    UploadCanvas canvas;
    BM_PixelMap<BM_PixelGray8> const image = Grey(3, 3);
    canvas.AddBitmapImpl(image, 256);
    ASSERT_EQ(canvas.textures.size(), 1u);
    EXPECT_EQ(canvas.textures[0].width, 4u);
    EXPECT_EQ(canvas.textures[0].internalFormat, 0x803B) << "grey goes up as four-bit alpha";
    // Three pixels leave one spare texel in a row of four. Texel 3 repeats pixel 2 across and
    // down, and the tile stops at 3/4 so that the repeats are not shown as image.
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(canvas.At(0, 3, i), Value(2, i));
        EXPECT_EQ(canvas.At(0, i, 3), Value(i, 2));
    }
    EXPECT_EQ(canvas.At(0, 3, 3), Value(2, 2));
    EXPECT_FLOAT_EQ(canvas.tiles[0].s1, 0.75f);
}

TEST(BitmapUpload, images_wider_than_the_limit_go_up_in_overlapping_pieces)
{
    struct Case
    {
        unsigned width;
        std::size_t pieces;
    };
    // Limit 16: pieces of 14 columns.
    for (Case const& c : {Case{16, 1}, Case{17, 2}, Case{28, 2}, Case{29, 3}}) {
        UploadCanvas canvas;
        canvas.AddBitmapImpl(Grey(c.width, 4), 16);
        EXPECT_EQ(canvas.tiles.size(), c.pieces) << c.width;
        for (auto const& texture : canvas.textures)
            EXPECT_LE(texture.width, 16u) << c.width;
    }
}

TEST(BitmapUpload, inner_pieces_carry_one_pixel_of_their_neighbours)
{
    // Limit 8: a 20 x 5 image goes up as columns 0-5, 6-11, 12-17, 18-19.
    UploadCanvas canvas;
    canvas.AddBitmapImpl(Grey(20, 5), 8);
    ASSERT_EQ(canvas.tiles.size(), 4u);
    UploadCanvas::Tile const& second = canvas.tiles[1];
    EXPECT_FLOAT_EQ(second.x0, 6.0f / 20.0f);
    EXPECT_FLOAT_EQ(second.x1, 12.0f / 20.0f);
    // Texel 0 holds column 5, texels 1 to 6 hold the piece's own columns 6 to 11, and texel 7
    // holds column 12, so the visible part runs from 1/8 to 7/8.
    EXPECT_FLOAT_EQ(second.s0, 1.0f / 8.0f) << "one column of overlap on the left";
    EXPECT_FLOAT_EQ(second.s1, 7.0f / 8.0f);
    EXPECT_EQ(canvas.At(1, 0, 0), Value(5, 0)) << "the left neighbour's last column";
    EXPECT_EQ(canvas.At(1, 7, 0), Value(12, 0)) << "the right neighbour's first column";
    UploadCanvas::Tile const& last = canvas.tiles[3];
    EXPECT_FLOAT_EQ(last.x1, 1.0f);
    // The last piece has column 17 in texel 0, columns 18 and 19 in texels 1 and 2, and the repeat
    // in texel 3. Rows start at texel 0, as the image has no neighbour above.
    EXPECT_EQ(canvas.At(3, 3, 2), Value(19, 2)) << "the image's last column repeated";
    EXPECT_EQ(canvas.At(3, 3, 5), Value(19, 4)) << "and its last row, at the corner";
    for (auto const& texture : canvas.textures)
        EXPECT_LE(texture.width, 8u);
}

TEST(BitmapUpload, a_listed_tile_as_wide_as_the_limit_is_split_so_no_pixel_is_lost)
{
    // A 2-bit list (tiles step by 2) with one tile of level 5: 16 pixels at
    // the origin of a 20 x 20 image. With its one-pixel border it needs 17
    // texels, more than a 16-texel texture holds.
    BM_PixelMap<BM_PixelGray8> image = Grey(20, 20);
    // An 8-byte header, one byte for the list's bits, one 5-byte tile record and the 5-byte end
    // record: 19 bytes. The parts are copied in with memcpy because a byte array need not be
    // aligned for the header.
    unsigned char list[8 + 1 + 5 + 5] = {};
    BM_Bitmap::AnnotationDataHeader_t const header{BM_Bitmap::kTileList, sizeof list};
    std::memcpy(list, &header, sizeof header);
    list[8] = 2;
    unsigned char const tile[5] = {5, 0, 0, 0, 0};
    unsigned char const end[5] = {BM_Quadtree::kEndLevel, 0, 0, 0, 0};
    std::memcpy(list + 9, tile, 5);
    std::memcpy(list + 14, end, 5);
    image.AppendAnnotation(list);

    UploadCanvas canvas;
    canvas.AddBitmapImpl(image, 16);
    ASSERT_GE(canvas.tiles.size(), 2u);
    float covered = 0.0f;
    for (auto const& t : canvas.tiles) {
        // Adds up the image share of each piece. The listed tile is 256 of 400 pixels, or 0.64; a
        // column or row dropped at the split would lower the sum.
        covered += (t.x1 - t.x0) * (t.y1 - t.y0);
        UploadCanvas::Texture const& texture = canvas.textures[t.texture];
        // The piece and its right border fit the texture.
        EXPECT_LE(t.s1 * texture.width + 1.0f, float(texture.width) + 1e-4f);
        EXPECT_LE(t.t1 * texture.height + 1.0f, float(texture.height) + 1e-4f);
    }
    EXPECT_NEAR(covered, 16.0f * 16.0f / 400.0f, 1e-5f);
}

TEST(BitmapUpload, grey_levels_stretch_to_full_range_unless_already_full)
{
    struct Case
    {
        unsigned char low, high;
        unsigned char in, out;
    };
    // With limits 16 and 235 the ends map to 0 and 255. With 0 and 255 the values pass unchanged,
    // so 16 stays 16.
    for (Case const& c :
         {Case{0, 255, 16, 16}, Case{0, 255, 235, 235}, Case{16, 235, 16, 0}, Case{16, 235, 235, 255}}) {
        BM_PixelMap<BM_PixelGray8> image(1, 1);
        image.SetPixelAt(0u, 0u, BM_PixelGray8{c.in});
        image.AppendAnnotation(BM_MinGrayAnnotation(c.low).GetBlock());
        image.AppendAnnotation(BM_MaxGrayAnnotation(c.high).GetBlock());
        UploadCanvas canvas;
        canvas.AddBitmapImpl(image, 256);
        ASSERT_EQ(canvas.textures.size(), 1u);
        EXPECT_EQ(canvas.At(0, 0, 0), c.out) << int(c.low) << " " << int(c.in);
        EXPECT_EQ(image.GetPixelAt(0u, 0u).value, c.in) << "the caller's image is left alone";
    }
}

TEST(BitmapUpload, colour_maps_go_up_in_red_green_blue_order_and_other_types_not_at_all)
{
    UploadCanvas canvas;
    BM_PixelMap<BM_PixelBgra32> bgra(1, 1);
    // Initialisers follow memory order, blue first, so red is 1, green 2 and blue 3. After the
    // swap channel c must hold c + 1.
    bgra.SetPixelAt(0u, 0u, BM_PixelBgra32{3, 2, 1, 4});
    canvas.AddBitmapImpl(bgra, 256);
    BM_PixelMap<BM_PixelBgr24> bgr(1, 1);
    bgr.SetPixelAt(0u, 0u, BM_PixelBgr24{3, 2, 1});
    canvas.AddBitmapImpl(bgr, 256);
    ASSERT_EQ(canvas.textures.size(), 2u);
    EXPECT_EQ(canvas.textures[0].format, unsigned(GL_RGBA));
    EXPECT_EQ(canvas.textures[1].format, unsigned(GL_RGB));
    for (std::size_t k = 0; k < 2; ++k)
        for (unsigned c = 0; c < 3; ++c)
            EXPECT_EQ(canvas.At(k, 0, 0, c), c + 1) << k << " " << c;

    BM_PixelMap<BM_PixelArgb32> argb(2, 2);
    canvas.AddBitmapImpl(argb, 256);
    // The count is still 2: the ARGB map added no texture.
    EXPECT_EQ(canvas.textures.size(), 2u);
}
