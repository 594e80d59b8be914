#pragma once
// The font service over Qt's font database and raw fonts (fontconfig, FreeType
// and HarfBuzz underneath). Needs a QGuiApplication.

#include "FM_FontService.h"

#include <QRawFont>
#include <map>
#include <tuple>
#include <vector>

class FM_QtFontService : public FM_FontService
{
public:
    std::vector<Face> listFaces() override;
    bool getAdvance(unsigned int face, unsigned short ch, float size, double& advance) override;
    bool traceGlyph(unsigned int face, unsigned short ch, float size, OutlineSink& sink) override;
    bool getMetrics(unsigned int face, double& ascent, double& descent) override;
    bool getKerning(unsigned int face, unsigned short first, unsigned short second, float size, double& dx,
                    double& dy) override;

private:
    // The face at the reference size; none for a face that was not listed.
    QRawFont const* rawFont(unsigned int face);
    // The face at a size and the glyphs one character lays out to; false when unusable.
    // Adjustment of the second glyph of a shaped pair at the reference size, y up.
    static QPointF shapePair(Face const& face, unsigned short first, unsigned short second);
    bool glyphsOf(unsigned int face, unsigned short ch, float size, QRawFont& raw, QList<quint32>& glyphs);

    std::vector<Face> m_faces; // families with their foundry, as Qt tells them apart
    std::map<unsigned int, QRawFont> m_raw;
    std::vector<bool> m_quadratic;
    std::map<std::tuple<unsigned int, unsigned short, unsigned short>, QPointF> m_kerning; // points at 72
};
