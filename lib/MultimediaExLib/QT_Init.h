#pragma once
// The start-up check of the media libraries the program reads and writes
// movies and sounds with (FFmpeg): the demuxers and decoders for input, the
// image encoders that movie and image-sequence export compress frames with.

class QT_Init
{
public:
    // 0 when the media libraries answer and can read sound and movie files;
    // -1 otherwise.
    static int InitQTML();
    // Whether the image compressors of export are present.
    static bool CheckForImageCompresionMgr();
};
