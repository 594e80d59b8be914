#include "IM_BmpVectorize.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_Util.h"
#include "CColorList.h"
#include "GR_Bitmap2Vector.h"
#include "GR_PathLimitError.h"
#include "GR_StrokeData.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The tracer clears a frame this wide inside the map it scans.
constexpr int kMargin = 2;

std::vector<int> GreyOf(const BM_PixelMap<BM_PixelBgra32>& map)
{
    const int w = static_cast<int>(map.GetWidth());
    const int h = static_cast<int>(map.GetHeight());
    std::vector<int> grey(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const BM_PixelBgra32* row = map.GetRowPixels(static_cast<std::uint32_t>(y));
        for (int x = 0; x < w; ++x) {
            // Transparent pixels count as white paper.
            const int a = row[x].alpha;
            const int lum = (row[x].red * 299 + row[x].green * 587 + row[x].blue * 114) / 1000;
            grey[static_cast<std::size_t>(y) * w + x] = (lum * a + 255 * (255 - a)) / 255;
        }
    }
    return grey;
}

// One 3 x 3 kernel over the grey values, edges repeated.
std::vector<int> Filtered(const std::vector<int>& grey, int w, int h, unsigned filter)
{
    static constexpr int kMean5Kernel[9] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    static constexpr int kMean9Kernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    static constexpr int kHighPassKernel[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
    static constexpr int kSharpeningKernel[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    const int* kernel = nullptr;
    int divisor = 1;
    switch (filter) {
    case IM_BmpVectorize::kMean5:
        kernel = kMean5Kernel;
        divisor = 5;
        break;
    case IM_BmpVectorize::kMean9:
        kernel = kMean9Kernel;
        divisor = 9;
        break;
    case IM_BmpVectorize::kHighPass:
        kernel = kHighPassKernel;
        break;
    case IM_BmpVectorize::kSharpening:
        kernel = kSharpeningKernel;
        break;
    default:
        return grey;
    }
    std::vector<int> out(grey.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, w - 1);
                    const int sy = std::clamp(y + dy, 0, h - 1);
                    sum += kernel[(dy + 1) * 3 + dx + 1] * grey[static_cast<std::size_t>(sy) * w + sx];
                }
            out[static_cast<std::size_t>(y) * w + x] = std::clamp(sum / divisor, 0, 255);
        }
    return out;
}

QImage ImageOf(const BM_PixelMap<BM_PixelBgra32>& map)
{
    const int w = static_cast<int>(map.GetWidth());
    const int h = static_cast<int>(map.GetHeight());
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const BM_PixelBgra32* row = map.GetRowPixels(static_cast<std::uint32_t>(y));
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(row[x].red, row[x].green, row[x].blue, row[x].alpha));
    }
    return image;
}

} // namespace

IM_BmpVectorize::IM_BmpVectorize(const AS_CellIterator&, CAnimationSetObj*) {}

void IM_BmpVectorize::Init(const BM_Bitmap* bitmap)
{
    m_bitmap = bitmap;
}

void IM_BmpVectorize::GetPreview(QPixmap& picture, UT_Rect area, unsigned char threshold, unsigned filter,
                                 unsigned type, GUT_ProgressWnd*)
{
    picture = QPixmap();
    if (!m_bitmap || m_bitmap->GetWidth() == 0 || m_bitmap->GetHeight() == 0 || area.Width() <= 0 ||
        area.Height() <= 0)
        return;
    const double scale = std::min(
        {1.0, double(area.Width()) / m_bitmap->GetWidth(), double(area.Height()) / m_bitmap->GetHeight()});
    const int w = std::max(1, static_cast<int>(std::lround(m_bitmap->GetWidth() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(m_bitmap->GetHeight() * scale)));
    BM_PixelMap<BM_PixelBgra32> map(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    BM_Util::Resize(*m_bitmap, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), map);
    if (type == eWithTexture) {
        picture = QPixmap::fromImage(ImageOf(map));
        return;
    }

    const std::vector<int> grey = Filtered(GreyOf(map), w, h, filter);
    BM_PixelMap<BM_Pixel1> ink(static_cast<std::uint32_t>(w + 2 * kMargin),
                               static_cast<std::uint32_t>(h + 2 * kMargin));
    for (int y = 0; y < h + 2 * kMargin; ++y)
        for (int x = 0; x < w + 2 * kMargin; ++x) {
            const int gx = x - kMargin;
            const int gy = y - kMargin;
            const bool set = gx >= 0 && gy >= 0 && gx < w && gy < h &&
                             grey[static_cast<std::size_t>(gy) * w + gx] < threshold;
            ink.SetPixelAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                           BM_Pixel1{static_cast<unsigned char>(set ? 1 : 0)});
        }
    std::vector<GR_StrokeData*> strokes;
    CColorList colours;
    try {
        GR_Bitmap2Vector<BM_Pixel1>(ink).Vectorize(strokes, colours);
    } catch (const GR_PathLimitError&) {
        // The outlines traced so far are shown.
    }
    QPainterPath outlines;
    outlines.setFillRule(Qt::OddEvenFill);
    for (GR_StrokeData* stroke : strokes) {
        const GR_BezierPath2d& path = stroke->m_path;
        for (unsigned int i = 0; i < path.GetNumPoints(); ++i) {
            const GR_Point2d p = path.GetPoint(i);
            const QPointF at(p.x - kMargin, p.y - kMargin);
            if (i == 0)
                outlines.moveTo(at);
            else
                outlines.lineTo(at);
        }
        outlines.closeSubpath();
        delete stroke;
    }
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outlines, Qt::black);
    painter.end();
    picture = QPixmap::fromImage(image);
}
