#pragma once
// What the font manager asks of the system's font service. Faces are named by
// their place in listFaces(). Points with y down, as font services give them.

#include "UT_String.h"

#include <vector>

class FM_FontService
{
public:
    struct Face
    {
        UT_String family;
        UT_String style;
    };

    // Receives one glyph outline in the face's own curve form.
    class OutlineSink
    {
    public:
        virtual ~OutlineSink() = default;
        virtual void moveTo(double x, double y) = 0;
        virtual void lineTo(double x, double y) = 0;
        virtual void conicTo(double cx, double cy, double x, double y) = 0;
        virtual void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
    };

    virtual ~FM_FontService() = default;
    virtual std::vector<Face> listFaces() = 0;
    // The ideal advance (points) of one character at a size; false when the face is unusable.
    virtual bool getAdvance(unsigned int face, unsigned short ch, float size, double& advance) = 0;
    // The outline of one character at a size, every glyph its layout yields.
    virtual bool traceGlyph(unsigned int face, unsigned short ch, float size, OutlineSink& sink) = 0;
    // Ascent and descent as fractions of the em, the descent negative below the baseline.
    virtual bool getMetrics(unsigned int face, double& ascent, double& descent) = 0;
    // Position adjustment of the second character after the first, in points with y up.
    virtual bool getKerning(unsigned int face, unsigned short first, unsigned short second, float size,
                            double& dx, double& dy) = 0;
};
