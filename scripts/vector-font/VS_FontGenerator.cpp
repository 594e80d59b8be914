// Writes the glyph tables of the built-in vector fonts as a C++ source:
//   the stroke font from Hershey's simplex centre lines, put on a coarse
//   grid (capitals 6 units high on a baseline at 2, most advances 6), with
//   marker and symbol glyphs for the control codes;
//   the outline font from an outline face at 1000 units to the em, its
//   contours flattened and simplified;
//   the filled font from the same contours, cut into horizontal bands whose
//   filled spans (non-zero winding) chain into triangle strips.
// Each glyph keeps at most 255 commands and its advance: the simplification
// grows until both outline and filled forms fit.
//
// Usage: VS_FontGenerator SIMPLEX.jhf MARKERS.jhf SYMBOLS.jhf FACE.ttf > VS_FontGlyphs.cpp

#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Command = std::array<int, 3>;
struct Glyph
{
    int code;
    std::vector<Command> commands;
};
struct Point
{
    int x;
    int y;
    bool operator==(Point const&) const = default;
};
using Figure = std::vector<Point>;

constexpr int kMaxFigureCommands = 255;

// One Hershey glyph: its left and right bearings and its pen strokes, in the
// font's own units (y down, capitals from -12 to the baseline at 9).
struct HersheyGlyph
{
    int left = 0;
    int right = 0;
    std::vector<std::vector<std::pair<int, int>>> strokes;
};

std::vector<HersheyGlyph> ReadHershey(char const* path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    std::string const text = file.readAll().toStdString();
    std::vector<HersheyGlyph> glyphs;
    std::size_t p = 0;
    while (p + 8 <= text.size()) {
        if (text[p] == '\n') {
            ++p;
            continue;
        }
        int const count = std::stoi(text.substr(p + 5, 3));
        p += 8;
        // Data pairs may run on over the next lines.
        std::string data;
        while (data.size() < std::size_t(count) * 2 && p < text.size()) {
            if (text[p] != '\n')
                data += text[p];
            ++p;
        }
        HersheyGlyph glyph;
        glyph.left = data[0] - 'R';
        glyph.right = data[1] - 'R';
        std::vector<std::pair<int, int>> stroke;
        for (std::size_t i = 2; i + 1 < data.size(); i += 2) {
            if (data[i] == ' ' && data[i + 1] == 'R') {
                if (!stroke.empty())
                    glyph.strokes.push_back(stroke);
                stroke.clear();
                continue;
            }
            stroke.emplace_back(data[i] - 'R', data[i + 1] - 'R');
        }
        if (!stroke.empty())
            glyph.strokes.push_back(stroke);
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// Figures as commands 1, 2..., 3; a one-point figure starts and ends there.
void AddFigure(std::vector<Command>& commands, Figure const& figure)
{
    if (figure.empty())
        return;
    commands.push_back({1, figure.front().x, figure.front().y});
    for (std::size_t i = 1; i + 1 < figure.size(); ++i)
        commands.push_back({2, figure[i].x, figure[i].y});
    commands.push_back({3, figure.back().x, figure.back().y});
}

// Hershey strokes on the coarse grid: scale 6/21, baseline at 2, the glyph's
// leftmost point at 0 (centred glyphs keep their centre at 3).
Glyph CoarseGlyph(int code, HersheyGlyph const& source, bool centred)
{
    double const s = 6.0 / 21.0;
    int minX = 1000;
    for (auto const& stroke : source.strokes)
        for (auto const& [x, y] : stroke)
            minX = std::min(minX, x);
    Glyph glyph{code, {}};
    for (auto const& stroke : source.strokes) {
        Figure figure;
        for (auto const& [x, y] : stroke) {
            Point const p{centred ? int(std::lround(3 + x * s)) : int(std::lround((x - minX) * s)),
                          centred ? int(std::lround(5 - y * s)) : int(std::lround(2 + (9 - y) * s))};
            if (figure.empty() || !(figure.back() == p))
                figure.push_back(p);
        }
        AddFigure(glyph.commands, figure);
    }
    int const advance = centred ? 6 : int(std::lround((source.right - source.left) * s));
    glyph.commands.push_back({4, advance, 0});
    return glyph;
}

std::vector<Glyph> StrokeFont(char const* simplex, char const* markers, char const* symbols)
{
    std::vector<Glyph> font;
    // Control codes: markers first, then symbols (10 is a line feed, 9 and 13
    // have no glyph).
    std::vector<HersheyGlyph> pictures;
    for (char const* path : {markers, symbols})
        for (HersheyGlyph const& g : ReadHershey(path)) {
            // The marker set repeats itself; each picture is taken once.
            bool const seen = std::any_of(pictures.begin(), pictures.end(),
                                          [&](HersheyGlyph const& p) { return p.strokes == g.strokes; });
            if (!g.strokes.empty() && !seen)
                pictures.push_back(g);
        }
    std::size_t next = 0;
    for (int code = 1; code <= 31; ++code) {
        if (code == 9 || code == 13)
            continue;
        if (code == 10) {
            font.push_back({10, {{4, 0, -9}}});
            continue;
        }
        if (next < pictures.size())
            font.push_back(CoarseGlyph(code, pictures[next++], true));
    }
    std::vector<HersheyGlyph> const ascii = ReadHershey(simplex);
    for (int code = 32; code <= 126 && std::size_t(code - 32) < ascii.size(); ++code)
        font.push_back(CoarseGlyph(code, ascii[code - 32], false));
    // Two glyphs drawn as the program has always drawn them.
    for (Glyph& glyph : font) {
        if (glyph.code == '0')
            glyph.commands = {{1, 0, 3}, {2, 4, 7}, {2, 3, 8}, {2, 1, 8}, {2, 0, 7}, {2, 0, 3},
                              {2, 1, 2}, {2, 3, 2}, {2, 4, 3}, {3, 4, 7}, {4, 6, 0}};
        if (glyph.code == 'A')
            glyph.commands = {{1, 0, 2}, {2, 0, 7}, {2, 1, 8}, {2, 3, 8}, {2, 4, 7},
                              {3, 4, 2}, {1, 0, 5}, {3, 4, 5}, {4, 6, 0}};
    }
    return font;
}

double SegmentDistance(QPointF const& p, QPointF const& a, QPointF const& b)
{
    QPointF const d = b - a;
    double const length = d.x() * d.x() + d.y() * d.y();
    double t = length > 0 ? ((p - a).x() * d.x() + (p - a).y() * d.y()) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    QPointF const q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

void Simplify(QPolygonF const& in, int first, int last, double tolerance, std::vector<bool>& keep)
{
    double worst = 0.0;
    int index = -1;
    for (int i = first + 1; i < last; ++i) {
        double const d = SegmentDistance(in[i], in[first], in[last]);
        if (d > worst) {
            worst = d;
            index = i;
        }
    }
    if (index >= 0 && worst > tolerance) {
        keep[index] = true;
        Simplify(in, first, index, tolerance, keep);
        Simplify(in, index, last, tolerance, keep);
    }
}

// Closed contours in font units, y up, each simplified within tolerance and
// without its closing repeat of the first point.
std::vector<Figure> Contours(QPainterPath const& path, double tolerance)
{
    std::vector<Figure> contours;
    for (QPolygonF polygon : path.toSubpathPolygons()) {
        if (polygon.size() > 1 && polygon.front() == polygon.back())
            polygon.removeLast();
        if (polygon.size() < 3)
            continue;
        // Split at the farthest point from the start so both halves simplify.
        int far = 0;
        double farthest = -1.0;
        for (int i = 1; i < polygon.size(); ++i) {
            QPointF const d = polygon[i] - polygon[0];
            if (std::hypot(d.x(), d.y()) > farthest) {
                farthest = std::hypot(d.x(), d.y());
                far = i;
            }
        }
        QPolygonF closed = polygon;
        closed.append(polygon.front());
        std::vector<bool> keep(closed.size(), false);
        keep[0] = keep[far] = keep[closed.size() - 1] = true;
        Simplify(closed, 0, far, tolerance, keep);
        Simplify(closed, far, closed.size() - 1, tolerance, keep);
        Figure contour;
        for (int i = 0; i + 1 < closed.size(); ++i)
            if (keep[i]) {
                Point const p{int(std::lround(closed[i].x())), int(std::lround(-closed[i].y()))};
                if (contour.empty() || !(contour.back() == p))
                    contour.push_back(p);
            }
        if (contour.size() >= 3)
            contours.push_back(contour);
    }
    return contours;
}

struct Edge
{
    double x0, y0, x1, y1;
    int winding;
    double XAt(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// The filled area of the contours (non-zero winding) as triangle strips:
// each horizontal band between two vertex levels holds spans between pairs
// of edges; a span that starts where one of the band below ended continues
// its strip.
std::vector<Figure> Strips(std::vector<Figure> const& contours)
{
    std::vector<Edge> edges;
    std::vector<int> levels;
    for (Figure const& contour : contours)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            Point const a = contour[i];
            Point const b = contour[(i + 1) % contour.size()];
            levels.push_back(a.y);
            if (a.y == b.y)
                continue;
            if (a.y < b.y)
                edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), 1});
            else
                edges.push_back({double(b.x), double(b.y), double(a.x), double(a.y), -1});
        }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    struct Open
    {
        std::size_t strip;
        Point left;
        Point right;
    };
    std::vector<Figure> strips;
    std::vector<Open> below;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        double const ya = levels[k];
        double const yb = levels[k + 1];
        double const ym = (ya + yb) / 2.0;
        std::vector<std::pair<double, Edge const*>> crossing;
        for (Edge const& e : edges)
            if (e.y0 <= ya && e.y1 >= yb)
                crossing.emplace_back(e.XAt(ym), &e);
        std::sort(crossing.begin(), crossing.end(),
                  [](auto const& a, auto const& b) { return a.first < b.first; });
        std::vector<Open> above;
        int winding = 0;
        Edge const* start = nullptr;
        for (auto const& [x, e] : crossing) {
            int const before = winding;
            winding += e->winding;
            if (before == 0 && winding != 0)
                start = e;
            if (before != 0 && winding == 0 && start) {
                Point const la{int(std::lround(start->XAt(ya))), int(ya)};
                Point const ra{int(std::lround(e->XAt(ya))), int(ya)};
                Point const lb{int(std::lround(start->XAt(yb))), int(yb)};
                Point const rb{int(std::lround(e->XAt(yb))), int(yb)};
                auto joined = std::find_if(below.begin(), below.end(),
                                           [&](Open const& o) { return o.left == la && o.right == ra; });
                std::size_t strip;
                if (joined != below.end()) {
                    strip = joined->strip;
                    below.erase(joined);
                } else {
                    strip = strips.size();
                    strips.push_back({la, ra});
                }
                strips[strip].push_back(lb);
                strips[strip].push_back(rb);
                above.push_back({strip, lb, rb});
            }
        }
        below = above;
    }
    return strips;
}

std::size_t CommandCount(std::vector<Figure> const& figures)
{
    std::size_t count = 0;
    for (Figure const& f : figures)
        count += f.size();
    return count;
}

void FaceFonts(char const* face, std::vector<Glyph>& outline, std::vector<Glyph>& filled)
{
    QRawFont font(QString::fromLocal8Bit(face), 1000.0);
    if (!font.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", face);
        std::exit(1);
    }
    for (int code = 32; code <= 126; ++code) {
        QList<quint32> const indexes = font.glyphIndexesForString(QString(QChar(code)));
        if (indexes.isEmpty())
            continue;
        QList<QPointF> const advances = font.advancesForGlyphIndexes(indexes);
        int const advance = int(std::lround(advances.value(0).x()));
        QPainterPath const path = font.pathForGlyph(indexes[0]);
        std::vector<Figure> contours;
        std::vector<Figure> strips;
        for (double tolerance = 2.0;; tolerance *= 1.25) {
            contours = Contours(path, tolerance);
            strips = Strips(contours);
            if (CommandCount(contours) <= kMaxFigureCommands && CommandCount(strips) <= kMaxFigureCommands)
                break;
        }
        Glyph o{code, {}};
        Glyph f{code, {}};
        for (Figure const& c : contours)
            AddFigure(o.commands, c);
        for (Figure const& s : strips)
            AddFigure(f.commands, s);
        o.commands.push_back({4, advance, 0});
        f.commands.push_back({4, advance, 0});
        outline.push_back(o);
        filled.push_back(f);
    }
}

void WriteTable(QTextStream& out, char const* name, std::vector<Glyph> const& font)
{
    out << "VS_GlyphRecord const " << name << "[] = {\n";
    for (Glyph const& glyph : font) {
        out << "    {" << glyph.code << ", {";
        for (std::size_t i = 0; i < glyph.commands.size(); ++i)
            out << (i ? ", " : "") << "{" << glyph.commands[i][0] << ", " << glyph.commands[i][1] << ", "
                << glyph.commands[i][2] << "}";
        out << "}},\n";
    }
    out << "    {256, {}},\n};\n\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s SIMPLEX.jhf MARKERS.jhf SYMBOLS.jhf FACE.ttf\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    std::vector<Glyph> const stroke = StrokeFont(argv[1], argv[2], argv[3]);
    std::vector<Glyph> outline;
    std::vector<Glyph> filled;
    FaceFonts(argv[4], outline, filled);

    QFile file;
    if (!file.open(stdout, QIODevice::WriteOnly))
        return 1;
    QTextStream out(&file);
    out << "// Generated by scripts/generate-vector-font.sh; do not edit.\n"
           "//\n"
           "// Stroke glyphs: the Hershey Fonts, put on a coarse grid.\n"
           "//   The Hershey Fonts were originally created by Dr. A. V. Hershey while\n"
           "//   working at the U. S. National Bureau of Standards.\n"
           "//   The format of the Font data in this distribution was originally\n"
           "//   created by James Hurt, Cognition, Inc., 900 Technology Park Drive,\n"
           "//   Billerica, MA 01821.\n"
           "// Outline and filled glyphs: DejaVu Sans (Bitstream Vera and DejaVu\n"
           "// changes, free license), flattened and simplified.\n\n"
           "#include \"VS_FontGlyphs.h\"\n\n"
           "// clang-format off\n";
    WriteTable(out, "g_strokeFont", stroke);
    WriteTable(out, "g_outlineFont", outline);
    WriteTable(out, "g_filledFont", filled);
    out << "// clang-format on\n";
    return 0;
}
