/*
 * Cuts a bitmap into textures no larger than a limit and hands each to the canvas with its texture
 * coordinates and its place as fractions of the whole bitmap. Add picks the pixel type, reorders
 * blue-first pixels to red-first, copies grey ones so they can be rescaled, and starts the
 * renderer. A bitmap within the limit becomes one padded texture; a larger one is split into
 * pieces that carry a one-pixel border from their neighbours, so filtering across a cut reads the
 * true adjacent pixels.
 */
#include "VS_BitmapRenderGL.h"

#include "BM_PixelValueAnnotation.h"
#include "BM_Quadtree.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_Util.h"
#include "PR_Preferences.h"
#include "VS_CanvasGL.h"

#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <new>

namespace {

// GL_ALPHA4: grey levels as coverage.
constexpr GLint kAlpha4 = 0x803B;

// Has no general definition, so a map type without a specialization fails to compile instead of
// uploading in a wrong format.
template <class Map> struct UploadFormat;
template <> struct UploadFormat<BM_PixelMap<BM_PixelRgb24>>
{
    static constexpr GLint internal = GL_RGB;
    static constexpr GLenum format = GL_RGB;
};
template <> struct UploadFormat<BM_PixelMap<BM_PixelRgba32>>
{
    static constexpr GLint internal = GL_RGBA;
    static constexpr GLenum format = GL_RGBA;
};
template <> struct UploadFormat<BM_PixelMap<BM_PixelGray8>>
{
    static constexpr GLint internal = kAlpha4;
    static constexpr GLenum format = GL_ALPHA;
};

// Repeats column `from` into column `to` over the first `rows` rows.
template <class Map> void RepeatColumn(Map& map, unsigned from, unsigned to, unsigned rows)
{
    for (unsigned y = 0; y < rows; ++y)
        map.SetPixelAt(to, y, map.GetPixelAt(from, y));
}

template <class Map> void RepeatRow(Map& map, unsigned from, unsigned to, unsigned columns)
{
    for (unsigned x = 0; x < columns; ++x)
        map.SetPixelAt(x, to, map.GetPixelAt(x, from));
}

} // namespace

// The conservative setting caps the size at 256 and never raises it: 4096 becomes 256, while 128
// stays 128.
unsigned Sg_ConservativeTextureSize(unsigned driverLimit, bool conservative)
{
    return conservative && driverLimit >= 257 ? 256 : driverLimit;
}

// The answer is cached for the process once a context has been asked, so a later change of the
// preference has no effect. Without a current context 256 is returned but not cached, which lets a
// later call still query the driver. Values below 64 are raised to 64.
unsigned Sg_GetOpenGLMaxTextureSize()
{
    static unsigned s_size = 0;
    if (s_size == 0) {
        if (!QOpenGLContext::currentContext())
            return 256;
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        s_size = Sg_ConservativeTextureSize(static_cast<unsigned>(std::max(size, 64)),
                                            PR_Preferences::GetInstance().m_conservativeTextureManagement);
    }
    return s_size;
}

// The smallest power of two that holds n, cut to the limit: 100 with limit 256 gives 128, and 300
// gives 256. If the limit is not a power of two, the result can be the limit itself: 90 with limit
// 100 gives 100.
unsigned Sg_GetBestPower2Size(unsigned n, unsigned limit)
{
    if (n == 0)
        return 0;
    unsigned size = 1;
    while (size < n && size < limit)
        size <<= 1;
    return std::min(size, limit);
}

// A limit of at least 4 keeps the step of limit less two at 2 or more; a step of 0 would make the
// splitting loops endless.
template <class Map, bool Gray>
VS_BitmapRenderGL<Map, Gray>::VS_BitmapRenderGL(Map const& map, unsigned limit)
    : m_map(map), m_limit(std::max(limit, 4u))
{
}

template <class Map, bool Gray>
VS_CanvasTextureObj* VS_BitmapRenderGL<Map, Gray>::MakeTexture(Map const& texture, VS_CanvasGL& canvas) const
{
    return canvas.UploadTexture(texture.GetWidth(), texture.GetHeight(), UploadFormat<Map>::internal,
                                UploadFormat<Map>::format, texture.GetBuffer());
}

// Draws the whole map. For 100 by 60 pixels and limit 256 the texture is 128 by 64, and the
// coordinates end at 0.78125 and 0.9375, so the padding stays invisible.
template <class Map, bool Gray> void VS_BitmapRenderGL<Map, Gray>::RenderArea(VS_CanvasGL& canvas)
{
    unsigned const W = m_map.GetWidth();
    unsigned const H = m_map.GetHeight();
    if (W == 0 || H == 0)
        return;
    if (W <= m_limit && H <= m_limit) {
        unsigned const tw = Sg_GetBestPower2Size(W, m_limit);
        unsigned const th = Sg_GetBestPower2Size(H, m_limit);
        Map texture(tw, th);
        BM_Util::BitBlt(texture, 0, 0, W, H, m_map, 0, 0);
        // Filtering at the last pixel also reads the texel beyond it. Repeating the edge there
        // keeps the padding's colour from bleeding in; the corner texel needs its own copy, since
        // neither the column nor the row covers it.
        if (tw > W)
            RepeatColumn(texture, W - 1, W, H);
        if (th > H)
            RepeatRow(texture, H - 1, H, W);
        if (tw > W && th > H)
            texture.SetPixelAt(W, H, texture.GetPixelAt(W - 1, H - 1));
        canvas.RenderOneTile(MakeTexture(texture, canvas), 0.0f, 0.0f, float(W) / float(tw),
                             float(H) / float(th), 0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    // Two pixels are reserved for the border on both sides. A width of 600 with limit 256 gives
    // pieces of 254, 254 and 92.
    unsigned const step = m_limit - 2;
    for (unsigned x = 0; x < W; x += step)
        for (unsigned y = 0; y < H; y += step)
            RenderAreaWithOverlap(canvas, x, y, std::min(step, W - x), std::min(step, H - y));
}

// Draws one region of the map. Callers clip w and h to the map beforehand, because the edge tests
// below compare for equality and the copy relies on the region lying inside.
template <class Map, bool Gray>
void VS_BitmapRenderGL<Map, Gray>::RenderAreaWithOverlap(VS_CanvasGL& canvas, unsigned x, unsigned y,
                                                         unsigned w, unsigned h)
{
    unsigned const W = m_map.GetWidth();
    unsigned const H = m_map.GetHeight();
    if (w == 0 || h == 0 || x >= W || y >= H)
        return;
    unsigned const step = m_limit - 2;
    // A piece needs its one-pixel border inside the texture: anything wider
    // than the limit less two is split.
    if (w > step || h > step) {
        // The recursion goes one level deep, as each piece is at most one step wide and high. A
        // 512-pixel region with limit 256 becomes 254, 254 and 4.
        for (unsigned px = x; px < x + w; px += step)
            for (unsigned py = y; py < y + h; py += step)
                RenderAreaWithOverlap(canvas, px, py, std::min(step, x + w - px), std::min(step, y + h - py));
        return;
    }
    // A border pixel is taken from the neighbour where there is one. With W 600, x 254 and w 254,
    // left is 1 and copyWidth is 256, which fills the texture. At the last piece, x 508 and w 92,
    // copyWidth is 93 in a texture of 128, and column 93 repeats column 92.
    unsigned const left = x > 0 ? 1 : 0;
    unsigned const top = y > 0 ? 1 : 0;
    bool const rightEdge = x + w == W;
    bool const bottomEdge = y + h == H;
    // Since w is at most the limit less two, w + 2 always fits, and so does the copy.
    unsigned const tw = Sg_GetBestPower2Size(w + 2, m_limit);
    unsigned const th = Sg_GetBestPower2Size(h + 2, m_limit);
    unsigned const copyWidth = left + w + (rightEdge ? 0 : 1);
    unsigned const copyHeight = top + h + (bottomEdge ? 0 : 1);
    Map texture(tw, th);
    BM_Util::BitBlt(texture, 0, 0, copyWidth, copyHeight, m_map, x - left, y - top);
    if (rightEdge && copyWidth < tw)
        RepeatColumn(texture, copyWidth - 1, copyWidth, copyHeight);
    if (bottomEdge && copyHeight < th)
        RepeatRow(texture, copyHeight - 1, copyHeight, copyWidth);
    if (rightEdge && bottomEdge && copyWidth < tw && copyHeight < th)
        texture.SetPixelAt(copyWidth, copyHeight, texture.GetPixelAt(copyWidth - 1, copyHeight - 1));
    // The texture coordinates leave the border out: the middle piece of the 600-pixel example runs
    // from 1/256 to 255/256 and is placed from 254/600 to 508/600.
    canvas.RenderOneTile(MakeTexture(texture, canvas), float(left) / float(tw), float(top) / float(th),
                         float(left + w) / float(tw), float(top + h) / float(th), float(x) / float(W),
                         float(y) / float(H), float(x + w) / float(W), float(y + h) / float(H));
}

// Takes the tile layout from the source but the pixels from the map, so both must have the same
// dimensions. Without tile information the whole map is drawn.
template <class Map, bool Gray>
void VS_BitmapRenderGL<Map, Gray>::RenderWithTileInfo(VS_CanvasGL& canvas, BM_Bitmap const& source)
{
    BM_Quadtree::TileInfo info;
    if (!info.InitWithBitmap(source)) {
        RenderArea(canvas);
        return;
    }
    unsigned const W = m_map.GetWidth();
    unsigned const H = m_map.GetHeight();
    for (auto it = info.TileBegin(); it != info.TileEnd(); ++it) {
        BM_Quadtree::Tile const tile = *it;
        if (tile.size == 0 || tile.position.x < 0 || tile.position.y < 0)
            continue;
        auto const x = static_cast<unsigned>(tile.position.x);
        auto const y = static_cast<unsigned>(tile.position.y);
        // Skipping tiles that start outside the map also keeps the unsigned W - x from wrapping. A
        // tile of 256 at x 512 in a width of 600 is cut to 88.
        if (x >= W || y >= H)
            continue;
        RenderAreaWithOverlap(canvas, x, y, std::min(tile.size, W - x), std::min(tile.size, H - y));
    }
}

// The member bodies are visible only here, so a further map type needs its own instantiation line
// as well as an UploadFormat.
template class VS_BitmapRenderGL<BM_PixelMap<BM_PixelRgb24>, false>;
template class VS_BitmapRenderGL<BM_PixelMap<BM_PixelRgba32>, false>;
template class VS_BitmapRenderGL<BM_PixelMap<BM_PixelGray8>, true>;

// Tries the supported pixel types in turn; a bitmap of another type is silently not drawn.
// Converted maps are locals that live until their rendering returns.
void VS_BitmapUploadGL::Add(VS_CanvasGL& canvas, BM_Bitmap const& bitmap, unsigned limit)
{
    try {
        if (auto const* rgb = dynamic_cast<BM_PixelMap<BM_PixelRgb24> const*>(&bitmap)) {
            VS_BitmapRenderGL<BM_PixelMap<BM_PixelRgb24>, false>(*rgb, limit).Render(canvas);
        } else if (auto const* bgr = dynamic_cast<BM_PixelMap<BM_PixelBgr24> const*>(&bitmap)) {
            BM_PixelMap<BM_PixelRgb24> converted;
            BM_Util::Convert(converted, *bgr);
            VS_BitmapRenderGL<BM_PixelMap<BM_PixelRgb24>, false>(converted, limit).Render(canvas);
        } else if (auto const* rgba = dynamic_cast<BM_PixelMap<BM_PixelRgba32> const*>(&bitmap)) {
            VS_BitmapRenderGL<BM_PixelMap<BM_PixelRgba32>, false>(*rgba, limit).Render(canvas);
        } else if (auto const* bgra = dynamic_cast<BM_PixelMap<BM_PixelBgra32> const*>(&bitmap)) {
            BM_PixelMap<BM_PixelRgba32> converted;
            if (BM_Util::Convert(converted, *bgra))
                VS_BitmapRenderGL<BM_PixelMap<BM_PixelRgba32>, false>(converted, limit).Render(canvas);
        } else {
            auto const* grey = dynamic_cast<BM_PixelMap<BM_PixelGray8> const*>(&bitmap);
            auto const* runs = dynamic_cast<BM_RLECompressedGray8Bitmap const*>(&bitmap);
            if (!grey && !runs)
                return;
            // The grey levels are adjusted in place, so even a plain grey bitmap is copied first;
            // the caller's bitmap stays unchanged.
            BM_PixelMap<BM_PixelGray8> map;
            if (grey) {
                map.Reconstruct(grey->GetWidth(), grey->GetHeight());
                BM_Util::BitBlt(map, 0, 0, grey->GetWidth(), grey->GetHeight(), *grey, 0, 0);
            } else {
                BM_Util::Convert(map, *runs);
            }
            unsigned char const low = BM_MinGrayAnnotation(bitmap, 0).GetValue();
            unsigned char const high = BM_MaxGrayAnnotation(bitmap, 255).GetValue();
            // The range 0 to 255 needs no stretching, so the pass over the pixels is skipped.
            if (low != 0 || high != 255)
                BM_Util::AdjustMinMaxScale(&map, low, high, 0, 255);
            // The original bitmap is passed along for its tiles, while the adjusted copy supplies
            // the pixels.
            VS_BitmapRenderGL<BM_PixelMap<BM_PixelGray8>, true>(map, limit)
                .RenderWithTileInfo(canvas, bitmap);
        }
    } catch (std::bad_alloc const&) {
        // A bitmap too large to convert is not drawn.
    }
}
