/*
 * Draws sound waveforms and media frames into small pixmaps over a packed background colour. The
 * sound path fetches the amplitude pairs of one frame and hands them to PaintWave, which draws
 * them with QPainter. The media path finds the sequence under the frame, loads its media and
 * renders it through a canvas and renderer that live for that call only.
 */
#include "DS_SoundThumbnailMgr.h"

#include "AS_MediaLinkLevelObj.h"
#include "AS_MediaObj.h"
#include "AS_MediaSequence.h"
#include "MMX_FrameRenderer.h"
#include "MMX_RenderUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

QColor DS_ColorFromPacked(unsigned long packed)
{
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

unsigned long DS_PackColor(const QColor& colour)
{
    // Red sits in the lowest byte, so pure red packs to 0x0000FF; alpha is dropped.
    return static_cast<unsigned long>(colour.red()) | (static_cast<unsigned long>(colour.green()) << 8) |
           (static_cast<unsigned long>(colour.blue()) << 16);
}

QImage DS_SoundThumbnailMgr::PaintWave(const AS_SoundLevel::WaveForm& pairs, bool stereo, QSize size,
                                       unsigned long background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(DS_ColorFromPacked(background));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const int width = size.width();
    const int height = size.height();
    const std::size_t count = pairs.size();
    // The pairs share 50 rows whatever the image's height: 10 pairs give a step of 5. Without
    // pairs the step is 0 and only the axis lines appear.
    const float step = count ? 50.0F / static_cast<float>(count) : 0.0F;
    const float bar = std::max(1.0F, step);
    const auto column = [&](int axis, float scale, bool first) {
        float y = 0.0F;
        for (const auto& pair : pairs) {
            const signed char value = static_cast<signed char>(first ? pair.first : pair.second);
            // The scale maps the signed byte range to half a channel's width. In a 64 pixel mono
            // image it is 0.25, so a value of 100 reaches 25 pixels to either side of the axis and
            // -128 reaches 32.
            const int a = std::abs(static_cast<int>(std::trunc(static_cast<float>(value) * scale)));
            // The pen outlines one row more than the height given, hence the - 1: a bar of 5
            // covers 5 rows. The bar is at least 1, so the height never goes negative.
            painter.drawRect(axis - a, static_cast<int>(std::trunc(y)), 2 * a,
                             static_cast<int>(std::trunc(bar)) - 1);
            y += step;
        }
    };
    if (!stereo) {
        painter.drawLine(width / 2, 0, width / 2, height - 1);
        column(width / 2, static_cast<float>(width) / 256.0F, true);
    } else {
        painter.drawLine(width / 4, 0, width / 4, height - 1);
        painter.drawLine(3 * width / 4, 0, 3 * width / 4, height - 1);
        column(width / 4, static_cast<float>(width) / 512.0F, true);
        column(3 * width / 4, static_cast<float>(width) / 512.0F, false);
    }
    // Ended here so that no painter is active on the image when it leaves the function.
    painter.end();
    return image;
}

QPixmap DS_SoundThumbnailMgr::GetPixmap(const AS_SoundLevel* level, int frame, unsigned long background)
{
    AS_SoundLevel::WaveForm pairs;
    bool stereo = false;
    // Without a level the pairs stay empty and the picture is the background with a single mono
    // axis.
    if (level)
        level->GetWaveFormAmplitude(frame, frame, pairs, stereo);
    return QPixmap::fromImage(PaintWave(pairs, stereo, QSize(64, 50), background));
}

QPixmap DS_MediaThumbnailMgr::GetPixmap(const AS_MediaLinkLevelObj* level, int frame,
                                        unsigned long background)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(DS_ColorFromPacked(background));
    const AS_MediaSequence* sequence = level ? level->GetMediaSequenceUnderSeq(frame, 1) : nullptr;
    AS_MediaObj* media = sequence ? sequence->GetMediaObj() : nullptr;
    // A media that cannot be loaded shows the cell's background.
    if (!media || !media->Load())
        return QPixmap::fromImage(image);
    SR_BitMapCanvasQImage canvas;
    SR_BitMapRenderer renderer(false, false, false, false, true, true, false);
    MMX_FrameRenderer frames;
    frames.Setup(true, 50, 50, &canvas, nullptr, &renderer, 32);
    const int inMedia = sequence->GetFrameInMediaObj(frame);
    // The rendered image belongs to the local canvas, so it is converted into image before the
    // canvas goes away. A negative frame, a failed rendering or another size leaves the plain
    // background.
    if (inMedia >= 0 && MMX_RenderUtil::RenderMedia(frames, media, static_cast<unsigned>(inMedia)))
        if (const QImage* rendered = canvas.GetImage(); rendered && rendered->size() == image.size())
            image = rendered->convertToFormat(QImage::Format_RGB32);
    return QPixmap::fromImage(image);
}
