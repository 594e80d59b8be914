#pragma once
// Starts the media libraries the program reads and writes movies and sounds
// with (FFmpeg) once per process and answers the questions start-up asks.
// GUI thread only; nothing here throws.

class QT_Init
{
public:
    // 0 once the libraries answer and can read sound and movie files; a
    // nonzero code otherwise, and the next call tries again. Once started,
    // each call only clears the movie services' sticky error.
    static long InitQTML();
    // The linked libavformat's version as major << 24 | minor << 20 |
    // micro << 16 (minor and micro at most 15) after starting; 0 when
    // starting fails.
    static long GetQuickTimeVersion();
    // Whether the image compressors of export are present.
    static bool CheckForImageCompresionMgr();
    // Whether the media preferences exempt the Flash media handler (exactly
    // 'flsh' of 'appl'), which lets movies with Flash tracks play.
    static bool FlashTracksEnabled();
    // "IDS_QT_INIT_ERROR" with the detail, as a warning.
    static void QuickTimeMissingMessage(const unsigned short* detail);

    class Init
    {
    public:
        Init() = default;
        ~Init();
        Init(const Init&) = delete;
        Init& operator=(const Init&) = delete;

        bool entered = false;
    };

    static Init sInit;
};
