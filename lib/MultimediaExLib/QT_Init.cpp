#include "QT_Init.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

int QT_Init::InitQTML()
{
    if (avformat_version() == 0 || avcodec_version() == 0)
        return -1;
    // The formats of the project's sounds and of imported movies.
    for (const char* format : {"wav", "mov"}) {
        if (!av_find_input_format(format))
            return -1;
    }
    return 0;
}

bool QT_Init::CheckForImageCompresionMgr()
{
    for (AVCodecID codec : {AV_CODEC_ID_PNG, AV_CODEC_ID_MJPEG}) {
        if (!avcodec_find_encoder(codec))
            return false;
    }
    return true;
}
