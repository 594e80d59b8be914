/*
 * Lists the usable faces and then answers questions about them by number. listFaces() has to run
 * first: it fills the face table, the raw fonts and the curve kinds in step, so one number fits
 * all three, and the other calls return false for a number it did not give out. Advances and
 * outlines come from a copy of the raw font set to the wanted size, while kerning is shaped at the
 * reference size, cached and scaled.
 */
#include "FM_QtFontService.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr double kReference = 72.0;

QFont fontOf(FM_FontService::Face const& face)
{
    QFont font(face.family.ToQString());
    font.setStyleName(face.style.ToQString());
    font.setPixelSize(static_cast<int>(kReference));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a character the face lacks is not borrowed from another family, which would
    // give metrics and outlines of the wrong font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setKerning(true);
    return font;
}

// A family listed as "Name [Foundry]" is matched by its name.
QString familyName(QString family)
{
    int const bracket = family.indexOf(QLatin1String(" ["));
    return bracket > 0 ? family.left(bracket) : family;
}

bool sameFace(QRawFont const& raw, QString const& family, QString const& style)
{
    return familyName(raw.familyName()).compare(familyName(family), Qt::CaseInsensitive) == 0 &&
           raw.styleName().compare(style, Qt::CaseInsensitive) == 0;
}

// A cubic that is an elevated quadratic gives back its control point.
bool quadraticControl(QPointF p0, QPointF c1, QPointF c2, QPointF p3, QPointF& control)
{
    // Elevation puts c1 at (p0 + 2q) / 3 and c2 at (p3 + 2q) / 3, so each end yields its own q.
    // From (0,0) to (6,0) with c1 (2,4) and c2 (4,4), both give (3,6); a true cubic gives two
    // different points.
    QPointF const a = (3 * c1 - p0) / 2;
    QPointF const b = (3 * c2 - p3) / 2;
    if (std::abs(a.x() - b.x()) > 1e-3 || std::abs(a.y() - b.y()) > 1e-3)
        return false;
    control = (a + b) / 2;
    return true;
}

} // namespace

std::vector<FM_FontService::Face> FM_QtFontService::listFaces()
{
    // Face numbers start again from 0, so everything keyed by them goes, the kerning cache
    // included.
    m_faces.clear();
    m_raw.clear();
    m_quadratic.clear();
    m_kerning.clear();
    std::vector<Face> listed;
    for (QString const& family : QFontDatabase::families()) {
        // Private families are the hidden system fonts.
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        for (QString const& style : QFontDatabase::styles(family)) {
            Face const face{UT_String(family), UT_String(style)};
            QRawFont raw = QRawFont::fromFont(fontOf(face));
            // A face the system answers with another one (fontconfig's generic names, a style
            // it substitutes) is not a font of its own.
            if (!raw.isValid() || !sameFace(raw, family, style))
                continue;
            raw.setPixelSize(kReference);
            // TrueType outlines are quadratic; Qt hands every curve over as a cubic.
            m_quadratic.push_back(!raw.fontTable("glyf").isEmpty());
            m_raw.emplace(static_cast<unsigned int>(m_faces.size()), raw);
            // The stored face keeps the full family name, which shapePair() needs to build the
            // same font again; the caller gets the name without the foundry.
            m_faces.push_back(face);
            listed.push_back({UT_String(familyName(family)), face.style});
        }
    }
    return listed;
}

QRawFont const* FM_QtFontService::rawFont(unsigned int face)
{
    auto const found = m_raw.find(face);
    return found == m_raw.end() ? nullptr : &found->second;
}

bool FM_QtFontService::glyphsOf(unsigned int face, unsigned short ch, float size, QRawFont& raw,
                                QList<quint32>& glyphs)
{
    QRawFont const* reference = rawFont(face);
    if (!reference)
        return false;
    // The copy is resized, so the stored font stays at the reference size.
    raw = *reference;
    raw.setPixelSize(size);
    glyphs = raw.glyphIndexesForString(QString(QChar(ch)));
    return !glyphs.isEmpty();
}

bool FM_QtFontService::getAdvance(unsigned int face, unsigned short ch, float size, double& advance)
{
    QRawFont raw;
    QList<quint32> glyphs;
    if (!glyphsOf(face, ch, size, raw, glyphs))
        return false;
    QList<QPointF> const advances = raw.advancesForGlyphIndexes(glyphs.mid(0, 1), QRawFont::UseDesignMetrics);
    // Just the first glyph counts, and a missing advance is reported as 0 with success.
    advance = advances.isEmpty() ? 0.0 : advances.front().x();
    return true;
}

bool FM_QtFontService::traceGlyph(unsigned int face, unsigned short ch, float size, OutlineSink& sink)
{
    QRawFont raw;
    QList<quint32> glyphs;
    if (!glyphsOf(face, ch, size, raw, glyphs))
        return false;
    // The index is unchecked here; glyphsOf() has already turned away numbers that were not
    // listed.
    bool const quadratic = m_quadratic[face];
    for (quint32 glyph : glyphs) {
        if (glyph == 65535)
            continue;
        QPainterPath const path = raw.pathForGlyph(glyph);
        QPointF current;
        for (int i = 0; i < path.elementCount(); ++i) {
            QPainterPath::Element const e = path.elementAt(i);
            if (e.type == QPainterPath::MoveToElement) {
                sink.moveTo(e.x, e.y);
            } else if (e.type == QPainterPath::LineToElement) {
                sink.lineTo(e.x, e.y);
            } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
                // A curve takes three path elements: this one holds the first control point and
                // the next two hold the second control point and the end.
                QPointF const c1 = path.elementAt(i), c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
                QPointF control;
                if (quadratic && quadraticControl(current, c1, c2, end, control))
                    sink.conicTo(control.x(), control.y(), end.x(), end.y());
                else
                    sink.cubicTo(c1.x(), c1.y(), c2.x(), c2.y(), end.x(), end.y());
                // Together with the loop's own step this passes all three elements; otherwise the
                // control data would be read as elements of their own.
                i += 2;
                current = end;
                continue;
            }
            current = QPointF(e.x, e.y);
        }
    }
    return true;
}

bool FM_QtFontService::getMetrics(unsigned int face, double& ascent, double& descent)
{
    QRawFont const* raw = rawFont(face);
    if (!raw || raw->pixelSize() <= 0)
        return false;
    ascent = raw->ascent() / raw->pixelSize();
    // Qt gives the descent as a positive distance below the baseline, so 18 at 72 pixels becomes
    // -0.25.
    descent = -raw->descent() / raw->pixelSize();
    return true;
}

bool FM_QtFontService::getKerning(unsigned int face, unsigned short first, unsigned short second, float size,
                                  double& dx, double& dy)
{
    // Zeroed before the check, so a failing call leaves no adjustment behind.
    dx = dy = 0.0;
    if (!rawFont(face))
        return false;
    // Kerning scales with the size: the pair is shaped once, at the reference size.
    auto const key = std::make_tuple(face, first, second);
    auto found = m_kerning.find(key);
    if (found == m_kerning.end())
        found = m_kerning.emplace(key, shapePair(m_faces[face], first, second)).first;
    // A pair moved by -4 at 72 moves by -2 at size 36.
    double const scale = size / kReference;
    dx = found->second.x() * scale;
    dy = found->second.y() * scale;
    return true;
}

QPointF FM_QtFontService::shapePair(Face const& face, unsigned short first, unsigned short second)
{
    QString text;
    text.append(QChar(first)).append(QChar(second));
    QTextLayout layout(text, fontOf(face));
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> const runs = layout.glyphRuns();
    // A pair split into several runs, or joined into one glyph, has no second position to compare
    // and counts as unkerned.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() < 2)
        return {};
    QGlyphRun const& run = runs.front();
    QList<QPointF> const positions = run.positions();
    QList<QPointF> const advances = run.rawFont().advancesForGlyphIndexes(
        QList<quint32>{run.glyphIndexes().front()}, QRawFont::UseDesignMetrics);
    // What remains after the first glyph's plain advance is the kerning: a second glyph at 45
    // after an advance of 48 gives -3. Both sides use design metrics, or rounding would show up as
    // kerning. The layout's y points down, hence the sign change.
    return {positions[1].x() - positions[0].x() - advances.front().x(),
            -(positions[1].y() - positions[0].y())};
}
