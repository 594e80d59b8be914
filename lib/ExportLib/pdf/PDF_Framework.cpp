/*
 * Implements the drawing functions behind the PDF_Framework pointers with Qt's QPdfWriter and
 * QPainter. initFramework installs them and has to run before an export can start. Open makes a
 * document, NewPage its single page, and Close finishes the file and frees both. In between, path,
 * colour and pen calls only change the state held in the page; nothing is drawn until a fill or a
 * stroke paints the collected path. Calls given a null page or document draw nothing.
 */
#include "PDF_Framework.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTransform>

#include <cstdio>
#include <memory>

struct PDF_Gradient
{
    bool radial = false;
    QGradientStops stops;
};

// Colours, width, cap and join last until they are set again; EndLine resets the path alone.
struct PDF_Page
{
    PDF_Document* document = nullptr;
    QPainterPath path;
    QColor fill{Qt::black};
    QColor line{Qt::black};
    double width = 1.0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
};

struct PDF_Document
{
    // The order of the members matters: the writer works on the file and the painter on the
    // writer, and destruction runs in reverse, so each goes before the one it uses.
    QSaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::unique_ptr<PDF_Page> page;
    QMap<QString, PDF_Gradient> gradients;
};

namespace {

// QColor treats components outside 0 to 255 as an invalid colour, so they are clamped: 300 becomes
// 255.
QColor Rgba(int r, int g, int b, int a)
{
    return QColor(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255), qBound(0, a, 255));
}

bool Painting(PDF_Page* page)
{
    return page && page->document && page->document->painter.isActive();
}

// The document leaves as a bare pointer that Close takes back. QSaveFile writes to a temporary
// file, so an existing file at the target stays untouched until Close commits. The mode argument
// is ignored.
PDF_Document* Open(const QString& fileName, const char*)
{
    auto document = std::make_unique<PDF_Document>();
    document->file.setFileName(fileName);
    if (!document->file.open(QIODevice::WriteOnly))
        return nullptr;
    document->writer = std::make_unique<QPdfWriter>(&document->file);
    // At 72 dots per inch one painter unit is one point, so the page coordinates need no further
    // scaling.
    document->writer->setResolution(72);
    document->writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return document.release();
}

PDF_Page* NewPage(PDF_Document* document, const char* pageBox)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A box has to give four integers and a positive width and height, and a document takes one
    // page only; a second request answers null.
    if (!document || !pageBox || std::sscanf(pageBox, "[%d %d %d %d]", &x0, &y0, &x1, &y1) != 4 || x1 <= x0 ||
        y1 <= y0 || document->page)
        return nullptr;
    document->writer->setPageSize(
        QPageSize(QSizeF(x1 - x0, y1 - y0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    document->writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (!document->painter.begin(document->writer.get()))
        return nullptr;
    document->painter.setRenderHint(QPainter::Antialiasing);
    document->page = std::make_unique<PDF_Page>();
    document->page->document = document;
    return document->page.get();
}

// Takes ownership back, so the pointer and its page are gone after the call whatever the answer. A
// return before the commit drops the temporary file and leaves the target as it was.
bool Close(PDF_Document* document)
{
    if (!document)
        return false;
    const std::unique_ptr<PDF_Document> owned(document);
    if (owned->painter.isActive())
        owned->painter.end();
    else {
        // A document without a page still makes a file of one empty page.
        QPainter empty;
        if (!empty.begin(owned->writer.get()))
            return false;
        empty.end();
    }
    // The painter has ended by now. The writer goes before the commit because it writes into the
    // file, which must be complete when it is renamed into place.
    owned->writer.reset();
    return owned->file.commit();
}

void SetFillColor(PDF_Page* page, int r, int g, int b, int a)
{
    if (page)
        page->fill = Rgba(r, g, b, a);
}

void SetLineColor(PDF_Page* page, int r, int g, int b, int a)
{
    if (page)
        page->line = Rgba(r, g, b, a);
}

void SetLineStart(PDF_Page* page, int x, int y)
{
    if (page)
        page->path.moveTo(x, y);
}

void AddLineSegment(PDF_Page* page, int x, int y)
{
    if (page)
        page->path.lineTo(x, y);
}

void AddCubicCurveSegment(PDF_Page* page, int x, int y, int x1, int y1, int x2, int y2)
{
    // The parameters bring the end point first, while cubicTo wants both control points before it.
    if (page)
        page->path.cubicTo(x1, y1, x2, y2, x, y);
}

void CloseLine(PDF_Page* page)
{
    if (page)
        page->path.closeSubpath();
}

void EndLine(PDF_Page* page)
{
    // Fills and strokes leave the path in place; without this reset the next shape would be
    // painted together with the last.
    if (page)
        page->path = QPainterPath();
}

void StrokeLine(PDF_Page* page)
{
    if (!Painting(page))
        return;
    QPen pen(page->line, page->width, Qt::SolidLine, page->cap, page->join);
    page->document->painter.strokePath(page->path, pen);
}

void FillLine(PDF_Page* page)
{
    if (!Painting(page))
        return;
    // QPainterPath fills odd-even by default. With winding fill, overlapping parts that run the
    // same way stay filled and only opposite directions cancel, which is how PDFExport cuts its
    // holes.
    page->path.setFillRule(Qt::WindingFill);
    page->document->painter.fillPath(page->path, page->fill);
}

void SetLineWidth(PDF_Page* page, double width)
{
    if (page)
        page->width = width;
}

void SetLineCap(PDF_Page* page, int style)
{
    if (page)
        page->cap = style == 1 ? Qt::RoundCap : style == 2 ? Qt::SquareCap : Qt::FlatCap;
}

void SetLineJoin(PDF_Page* page, int style)
{
    if (page)
        page->join = style == 1 ? Qt::RoundJoin : style == 2 ? Qt::BevelJoin : Qt::MiterJoin;
}

void DefineGradientFill(PDF_Document* document, PDF_Page*, const char* name, int radial,
                        const PDF_GradientStop* stops, int count)
{
    if (!document || !name)
        return;
    PDF_Gradient gradient;
    gradient.radial = radial != 0;
    // Positions are held within 0 to 1, the range Qt accepts for stops, so 1.2 becomes 1. A null
    // array gives a gradient without stops.
    for (int i = 0; stops && i < count; ++i)
        gradient.stops.append({qBound(0.0, double(stops[i].position), 1.0),
                               Rgba(stops[i].red, stops[i].green, stops[i].blue, stops[i].alpha)});
    // A second definition under the same name replaces the first.
    document->gradients.insert(QString::fromLatin1(name), gradient);
}

// The gradient's own space (a linear one from x 0 to 1, a radial one of
// radius 1 about the origin) is mapped onto the page by the matrix.
void FillWithGradient(PDF_Page* page, const char* name, const float* m)
{
    if (!Painting(page) || !name || !m)
        return;
    const auto found = page->document->gradients.constFind(QString::fromLatin1(name));
    // A name that was never defined in this document paints nothing.
    if (found == page->document->gradients.constEnd())
        return;
    QGradient gradient = found->radial ? QGradient(QRadialGradient(QPointF(0, 0), 1.0))
                                       : QGradient(QLinearGradient(QPointF(0, 0), QPointF(1, 0)));
    gradient.setStops(found->stops);
    // Beyond its ends the gradient continues in the colour of the nearest end.
    gradient.setSpread(QGradient::PadSpread);
    QBrush brush(gradient);
    // The last two values are the translation. With 100, 0, 0, 100, 50, 50 a linear gradient runs
    // from x 50 to x 150 on the page.
    brush.setTransform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5]));
    page->path.setFillRule(Qt::WindingFill);
    page->document->painter.fillPath(page->path, brush);
}

} // namespace

bool PDF_Framework::initFramework(const char*)
{
    panda_setfillcolor = SetFillColor;
    panda_setlinecolor = SetLineColor;
    panda_setlinestart = SetLineStart;
    panda_addlinesegment = AddLineSegment;
    panda_addcubiccurvesegment = AddCubicCurveSegment;
    panda_closeline = CloseLine;
    panda_endline = EndLine;
    panda_strokeline = StrokeLine;
    panda_fillline = FillLine;
    panda_setlinewidth = SetLineWidth;
    panda_setlinecap = SetLineCap;
    panda_setlinejoin = SetLineJoin;
    panda_definegradientfill = DefineGradientFill;
    panda_fillwithgradient = FillWithGradient;
    panda_newpage = NewPage;
    panda_close = Close;
    // frameworkIsValid tests this pointer alone; being set last, it stands for all the others.
    panda_open = Open;
    return true;
}

bool PDF_Framework::frameworkIsValid()
{
    return panda_open != nullptr;
}
