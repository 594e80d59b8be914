#pragma once
// Pictures of media-link cells (50 x 50) and sound cells (64 x 50), made on
// every call over the cell's background (packed 0x00BBGGRR).

#include "AS_SoundLevel.h"

#include <QImage>
#include <QPixmap>

class AS_MediaLinkLevelObj;

QColor DS_ColorFromPacked(unsigned long packed);
unsigned long DS_PackColor(const QColor& colour);

class DS_SoundThumbnailMgr
{
public:
    static QPixmap GetPixmap(const AS_SoundLevel* level, int frame, unsigned long background);
    // The waveform of one frame drawn into an image of the given size.
    static QImage PaintWave(const AS_SoundLevel::WaveForm& pairs, bool stereo, QSize size,
                            unsigned long background);
};

class DS_MediaThumbnailMgr
{
public:
    static QPixmap GetPixmap(const AS_MediaLinkLevelObj* level, int frame, unsigned long background);
};
