#pragma once
// The PDF-writing operations the drawing export calls, built in over
// QPdfWriter (72 dpi, no margins): a document is one file, written beside
// its target and put in place when closed; a page holds the path being
// built and the current fill and line settings. Coordinates are page
// points, y growing downward.

#include <QString>

struct PDF_Document;
struct PDF_Page;

// One gradient stop: place 0 to 1, colour bytes as ints.
struct PDF_GradientStop
{
    float position;
    int red;
    int green;
    int blue;
    int alpha;
};

class PDF_Framework
{
public:
    // Always true: the operations are built in; path is not read.
    static bool initFramework(const char* path);
    static bool frameworkIsValid();

    static inline void (*panda_setfillcolor)(PDF_Page*, int, int, int, int) = nullptr;
    static inline void (*panda_setlinecolor)(PDF_Page*, int, int, int, int) = nullptr;
    static inline void (*panda_setlinestart)(PDF_Page*, int, int) = nullptr;
    static inline void (*panda_addlinesegment)(PDF_Page*, int, int) = nullptr;
    // End point first, then the two control points.
    static inline void (*panda_addcubiccurvesegment)(PDF_Page*, int, int, int, int, int, int) = nullptr;
    static inline void (*panda_closeline)(PDF_Page*) = nullptr;
    static inline void (*panda_endline)(PDF_Page*) = nullptr;
    static inline void (*panda_strokeline)(PDF_Page*) = nullptr;
    static inline void (*panda_fillline)(PDF_Page*) = nullptr;
    static inline void (*panda_setlinewidth)(PDF_Page*, double) = nullptr;
    static inline void (*panda_setlinecap)(PDF_Page*, int) = nullptr;
    static inline void (*panda_setlinejoin)(PDF_Page*, int) = nullptr;
    static inline void (*panda_definegradientfill)(PDF_Document*, PDF_Page*, const char*, int,
                                                   const PDF_GradientStop*, int) = nullptr;
    static inline void (*panda_fillwithgradient)(PDF_Page*, const char*, const float*) = nullptr;
    // pageBox "[0 0 width height]"; null when it cannot be read.
    static inline PDF_Page* (*panda_newpage)(PDF_Document*, const char* pageBox) = nullptr;
    // False when the file could not be written; the earlier file is kept.
    static inline bool (*panda_close)(PDF_Document*) = nullptr;
    // Null when the file cannot be created.
    static inline PDF_Document* (*panda_open)(const QString& fileName, const char* mode) = nullptr;
};
