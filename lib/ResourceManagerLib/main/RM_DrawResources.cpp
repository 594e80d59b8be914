// Draws the cursor images, the font panel's toggle icons and the toggle
// shadows of the resource folder. A program of its own (target
// RM_DrawResources), run by hand after changing a drawing:
//   QT_QPA_PLATFORM=offscreen build/release/bin/RM_DrawResources <repository>/resources
// Cursors are 16 x 16: white shapes with a black outline, so that they show on
// light and dark drawings; each sits around the hot spot of its table entry.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// A closed polygon through the points, moved by the offset.
QPainterPath Polygon(std::initializer_list<QPointF> points, QPointF offset = QPointF())
{
    QPolygonF polygon;
    for (const QPointF& q : points)
        polygon << q + offset;
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    return p;
}

// The tip is the first point, (0, 0), so it lands on (x, y) and stays there at any scale. At scale
// 1 the shape is 8.5 wide and 12.5 high, so Arrow(1, 1) reaches (9.5, 13.5) in the 16 x 16 image.
QPainterPath Arrow(double x, double y, double scale = 1.0)
{
    QPainterPath p;
    const QPointF pts[] = {{0, 0}, {0, 11}, {3, 8.5}, {5, 12.5}, {6.8, 11.7}, {4.9, 7.8}, {8.5, 7.8}};
    p.moveTo(x + pts[0].x() * scale, y + pts[0].y() * scale);
    for (const QPointF& q : pts)
        p.lineTo(x + q.x() * scale, y + q.y() * scale);
    p.closeSubpath();
    return p;
}

// The default r of 2.5 is half the length of a bar: Plus(13, 13) spans 10.5 to 15.5, which leaves
// the pen of SaveCursor its half pixel inside the image.
QPainterPath Plus(double cx, double cy, double r = 2.5)
{
    QPainterPath p;
    p.addRect(cx - r, cy - 0.75, 2 * r, 1.5);
    p.addRect(cx - 0.75, cy - r, 1.5, 2 * r);
    return p.simplified();
}

QPainterPath Minus(double cx, double cy, double r = 2.5)
{
    QPainterPath p;
    p.addRect(cx - r, cy - 0.75, 2 * r, 1.5);
    return p;
}

QPainterPath Cross(double cx, double cy, double r)
{
    QPainterPath p;
    p.addRect(cx - r, cy - 0.5, 2 * r, 1);
    p.addRect(cx - 0.5, cy - r, 1, 2 * r);
    return p.simplified();
}

// A double-headed arrow through (cx, cy) at the angle (degrees, 0 = right,
// counter-clockwise on screen).
QPainterPath DoubleArrow(double cx, double cy, double degrees, double half = 7)
{
    // Built along the x axis around (0, 0), then turned and moved. The heads stay 3.5 long and 6.4
    // wide; `half` changes the shaft between them: 7 leaves a shaft of 7, and 4 leaves one of 1.
    QPainterPath p;
    p.moveTo(-half, 0);
    p.lineTo(-half + 3.5, -3.2);
    p.lineTo(-half + 3.5, -1);
    p.lineTo(half - 3.5, -1);
    p.lineTo(half - 3.5, -3.2);
    p.lineTo(half, 0);
    p.lineTo(half - 3.5, 3.2);
    p.lineTo(half - 3.5, 1);
    p.lineTo(-half + 3.5, 1);
    p.lineTo(-half + 3.5, 3.2);
    p.closeSubpath();
    QTransform t;
    // QTransform applies the last call first, so the arrow turns around its own centre and then
    // moves to (cx, cy); the other order would swing it around the image's corner. The angle is
    // negated because y grows downwards.
    t.translate(cx, cy);
    t.rotate(-degrees);
    return t.map(p);
}

QPainterPath Ring(double cx, double cy, double r, double width)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    // The inner ellipse is a second subpath, which the default odd-even fill turns into a hole.
    // `width` is taken inwards from r: Ring(12, 12, 3, 1.2) has a hole of radius 1.8.
    p.addEllipse(QPointF(cx, cy), r - width, r - width);
    return p;
}

// (cx, cy) is the centre of the lens. Its hole has a radius of 5.5 - 1.6 = 3.9, room for the signs
// of half length 3 in the zoom cursors. The handle reaches 9 from the centre on both axes, so a
// lens at (6, 6) ends at 15.
QPainterPath Magnifier(double cx, double cy)
{
    QPainterPath lens = Ring(cx, cy, 5.5, 1.6);
    QPainterPath handle;
    handle.moveTo(cx + 3.6, cy + 4.8);
    handle.lineTo(cx + 4.8, cy + 3.6);
    handle.lineTo(cx + 9, cy + 7.8);
    handle.lineTo(cx + 7.8, cy + 9);
    handle.closeSubpath();
    return lens.united(handle);
}

QPainterPath Circular(double cx, double cy, double r, bool bothEnds)
{
    QPainterPath arc;
    // arcMoveTo starts the path on the arc; arcTo alone would first draw a line from (0, 0).
    // Angles count counter-clockwise from three o'clock, so a sweep of -250 from 200 runs
    // clockwise over the top to -50, at the lower right, and leaves a gap of 110 degrees at the
    // bottom.
    arc.arcMoveTo(cx - r, cy - r, 2 * r, 2 * r, 200);
    arc.arcTo(cx - r, cy - r, 2 * r, 2 * r, 200, -250);
    QPainterPathStroker stroker;
    stroker.setWidth(1.6);
    QPainterPath p = stroker.createStroke(arc);
    const QPointF end = arc.pointAtPercent(1.0);
    QPainterPath head;
    // These offsets are fixed, not derived from r or from the arc's angles, so a change of start
    // or sweep needs new ones here and in the tail, which is the same triangle turned by 180
    // degrees.
    head.moveTo(end + QPointF(-3, -1));
    head.lineTo(end + QPointF(2.5, -2.5));
    head.lineTo(end + QPointF(1, 3));
    head.closeSubpath();
    p = p.united(head);
    if (bothEnds) {
        const QPointF start = arc.pointAtPercent(0.0);
        QPainterPath tail;
        tail.moveTo(start + QPointF(3, 1));
        tail.lineTo(start + QPointF(-2.5, 2.5));
        tail.lineTo(start + QPointF(-1, -3));
        tail.closeSubpath();
        p = p.united(tail);
    }
    return p;
}

QPainterPath Hand(bool open)
{
    QPainterPath p;
    if (open) {
        p.addRoundedRect(3.5, 6.5, 10, 8, 3, 3);
        // The outer two fingers start 1.5 lower than the middle ones. The last one starts at 4 + 3
        // * 2.4 = 11.2 and ends at 13.4, just within the palm's right edge at 13.5.
        for (int i = 0; i < 4; ++i)
            p.addRoundedRect(4 + i * 2.4, 1.5 + (i == 0 || i == 3 ? 1.5 : 0), 2.2, 7, 1, 1);
        p.addRoundedRect(0.5, 7, 5, 2.2, 1, 1); // thumb
    } else {
        p.addRoundedRect(3.5, 4.5, 10, 9, 3, 3);
        for (int i = 0; i < 4; ++i)
            p.addRoundedRect(4 + i * 2.4, 3.5, 2.2, 3, 1, 1);
    }
    return p.simplified();
}

QPainterPath Pen(double tipX, double tipY)
{
    // A nib pointing up-left with its tip at (tipX, tipY).
    return Polygon({{0, 0}, {2.5, 6}, {9.5, 13}, {13, 9.5}, {6, 2.5}}, QPointF(tipX, tipY));
}

QPainterPath Bucket(double x, double y)
{
    QPainterPath p;
    QTransform t;
    t.translate(x, y);
    t.rotate(-30);
    QPainterPath body;
    body.addRoundedRect(-4, -4, 8, 9, 1.5, 1.5);
    p = t.map(body);
    QPainterPath drip;
    drip.addEllipse(QPointF(x + 4.5, y + 5.5), 1.6, 2.2);
    return p.united(drip);
}

QPainterPath Dropper(double tipX, double tipY)
{
    // Drawn with the tip at (0, 0) and moved at the end: Dropper(1, 14) puts the bulb's centre at
    // (12, 3), where its radius of 3 just touches the image's top.
    const QPainterPath p = Polygon({{0, 0}, {1.5, -3.5}, {9, -11}, {11, -9}, {3.5, -1.5}});
    QPainterPath bulb;
    bulb.addEllipse(QPointF(11, -11), 3, 3);
    return p.united(bulb).translated(tipX, tipY);
}

QPainterPath IBeam(double cx, double cy)
{
    QPainterPath p;
    p.addRect(cx - 3, cy - 7, 6, 1.5);
    p.addRect(cx - 0.75, cy - 7, 1.5, 14);
    p.addRect(cx - 3, cy + 5.5, 6, 1.5);
    return p.simplified();
}

// Here r is half the diagonal, while in Square it is half the side.
QPainterPath Diamond(double cx, double cy, double r)
{
    return Polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
}

QPainterPath Curve(double x, double y)
{
    QPainterPath c;
    c.moveTo(x, y + 5);
    c.cubicTo(x + 2, y - 1, x + 5, y + 8, x + 8, y + 2);
    // A fill closes an open line from end to start, which would show as a blob. The stroke is a
    // closed shape that keeps the look of a line.
    QPainterPathStroker stroker;
    stroker.setWidth(1.4);
    return stroker.createStroke(c);
}

QPainterPath Segment(QPointF a, QPointF b)
{
    QPainterPath line;
    line.moveTo(a);
    line.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(1.5);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

QPainterPath Square(double cx, double cy, double r)
{
    QPainterPath p;
    p.addRect(cx - r, cy - r, 2 * r, 2 * r);
    return p;
}

// The stroke straddles the edge, so the shape grows by width / 2 on each side. In rectangl.png a
// square of half side 3 grows to 3.6 with width 1.2, and taking away the square of 2 leaves a
// frame 1.6 thick.
QPainterPath Outline(const QPainterPath& shape, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(shape).united(shape).simplified();
}

QPainterPath Eraser()
{
    return Polygon({{4, 14.5}, {0.5, 11}, {9, 2.5}, {14, 7.5}, {7, 14.5}});
}

QPainterPath Lasso()
{
    QPainterPath loop;
    loop.addEllipse(QPointF(9, 6), 5.5, 4);
    QPainterPathStroker stroker;
    stroker.setWidth(1.4);
    QPainterPath p = stroker.createStroke(loop);
    QPainterPath rope;
    rope.moveTo(5, 9.5);
    rope.cubicTo(2, 11, 5, 13, 3, 14);
    return p.united(stroker.createStroke(rope));
}

void Save(const QImage& image, const QString& path)
{
    // A failure is reported but not returned, so the run goes on with the images that follow.
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void SaveCursor(const QString& folder, const QString& name, const QPainterPath& shape)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the shape's edge, half a pixel outside and half over the white. A
    // shape nearer than 0.5 to the image's border loses part of its outline.
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(shape.simplified());
    painter.end();
    Save(image, folder + "/" + name);
}

// A shadow mask: 128 leaves a pixel alone; the pressed look darkens the whole
// face a little and its top and left edges more, as if lit from the top left.
void SaveShadow(const QString& path, int size)
{
    QImage mask(size, size, QImage::Format_Grayscale8);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int edge = std::min(x, y);
            // `edge` is the distance to the nearer of the top and left sides: 0, 1 and 2 give 70,
            // 84 and 98, and all the rest 112.
            const int value = edge < 3 ? 70 + edge * 14 : 112;
            mask.scanLine(y)[x] = uchar(value);
        }
    }
    Save(mask, path);
}

// The toggle buttons of the font panel: 24 x 24 dark grey shapes on
// transparency, which the icon loader fades and shades when checked.
void SaveFontToggle(const QString& folder, const QString& name, const QPainterPath& shape)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Unlike the cursors, these shapes get no outline, so the bars of AlignedLines stay 2 thick.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPath(shape);
    painter.end();
    Save(image, folder + "/" + name);
}

QPainterPath Letter(const char* letter, bool bold, bool italic)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the letter independent of the screen's resolution. Where the named font
    // is not installed Qt takes another, so the picture depends on the machine's fonts.
    font.setPixelSize(17);
    font.setBold(bold);
    font.setItalic(italic);
    QPainterPath p;
    p.addText(0, 0, font, QString::fromLatin1(letter));
    // addText starts the baseline at (0, 0); moving the centre of the outline's box to (12, 12)
    // centres the letter whatever its width or slant.
    const QRectF box = p.boundingRect();
    return p.translated(12 - box.center().x(), 12 - box.center().y());
}

// Four text lines of the alignment: 0 left, 1 centre, 2 right, 3 justified.
QPainterPath AlignedLines(int alignment)
{
    const double widths[] = {16, 11, 16, 9};
    QPainterPath p;
    for (int i = 0; i < 4; ++i) {
        const double w = alignment == 3 && i < 3 ? 16 : widths[i];
        // The margins are at x 4 and 20: the line of width 11 starts at 4, at 12 - 5.5 = 6.5 or at
        // 20 - 11 = 9. A justified last line keeps its width of 9 and starts at the left margin.
        const double x = alignment == 1 ? 12 - w / 2 : alignment == 2 ? 20 - w : 4;
        p.addRect(x, 5 + i * 4, w, 2);
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first because fonts need the application object, and because its constructor takes
    // Qt's own options, such as -platform, out of argc and argv, so the check below sees only what
    // is left.
    QGuiApplication app(argc, argv);
    // An option is no folder: a test runner's flags must not become one.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 1;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString cursors = resources + "/cursors/macos";
    QDir().mkpath(cursors);

    const QPainterPath select = Arrow(1, 1);
    auto arrowWith = [&](const QPainterPath& badge) { return select.united(badge); };
    // (hx, hy) is the centre of the cross, whose arms reach 4: at (6, 7) it covers 2 to 10 across
    // and 3 to 11 down, which leaves the lower right for the shape.
    auto crossWith = [&](const QPainterPath& shape, double hx, double hy) {
        return Cross(hx, hy, 4).united(shape);
    };
    const QPainterPath pen = Pen(4, 1);
    const QPainterPath contourArrow = Arrow(2, 1, 0.8);
    // An empty path as the badge adds nothing, which is how contour.png gets the arrow and the
    // curve alone.
    auto contourWith = [&](const QPainterPath& badge) {
        return contourArrow.united(Curve(7, 9)).united(badge);
    };

    struct Entry
    {
        const char* name;
        QPainterPath shape;
    };
    // These 48 shapes and the 12 resize cursors below make 60 files, the number of images that the
    // cursor table's test expects. In stroke.png, Square(8, 8, 8) is the whole image: the pen
    // would reach (21, 20) and is cut at the border before its outline is drawn.
    const Entry entries[] = {
        {"select.png", select},
        {"drag.png", DoubleArrow(7, 7, 0, 7).united(DoubleArrow(7, 7, 90, 7))},
        {"drag_copy.png", DoubleArrow(7, 7, 0, 7).united(DoubleArrow(7, 7, 90, 7)).united(Plus(13, 13, 2.5))},
        {"rotate_c.png", Circular(8, 8, 5, false).united(Square(4, 7, 1))},
        {"handclose.png", Hand(false)},
        {"handopen.png", Hand(true)},
        {"rectangl.png",
         crossWith(Outline(Square(11.5, 11.5, 3), 1.2).subtracted(Square(11.5, 11.5, 2)), 6, 7)},
        {"line.png", Cross(7, 7, 5).united(Segment(QPointF(9, 14), QPointF(14, 9)))},
        {"ellipse.png", crossWith(Ring(11.5, 11.5, 3.5, 1.2), 6, 6)},
        {"cutter.png",
         [] {
             QPainterPath blade;
             blade.moveTo(1, 11);
             blade.lineTo(9, 3);
             blade.lineTo(12, 6);
             blade.lineTo(5, 10);
             blade.closeSubpath();
             QPainterPath handle;
             handle.addRoundedRect(9.5, 0.5, 4, 7, 1, 1);
             // Turns the handle by 45 degrees about its own centre, (11.5, 4). Read from the last
             // call to the first: the centre goes to the origin, the turn is made, and the centre
             // goes back.
             QTransform t;
             t.translate(11.5, 4);
             t.rotate(45);
             t.translate(-11.5, -4);
             return blade.united(t.map(handle));
         }()},
        {"stroke.png", Pen(8, 7).intersected(Square(8, 8, 8)).united(Square(8, 7, 0.8))},
        {"poly_drag.png",
         Arrow(1, 1, 0.8).united(DoubleArrow(11, 11, 0, 4)).united(DoubleArrow(11, 11, 90, 4))},
        {"poly_end.png", pen.united(Ring(12, 12, 3, 1.2))},
        {"poly_snap.png", pen.united(Outline(Square(12, 12, 2.5), 0.2).subtracted(Square(12, 12, 1.3)))},
        {"poly_del.png", pen.united(Minus(12, 13))},
        {"poly_add.png", pen.united(Plus(12, 13))},
        {"poly.png", pen},
        {"pick_col.png", Dropper(1, 14)},
        {"paint_un.png", Cross(3, 3, 3).united(Bucket(10, 9))},
        {"persp.png", arrowWith(Outline(Square(12, 12, 3), 0.2).subtracted(Square(12, 12, 2)))},
        {"pers_rst.png", arrowWith(Circular(12, 12, 3, false))},
        {"pers_act.png", Arrow(2, 1).united(Square(12, 12, 2.5))},
        {"persp_on.png", arrowWith(Diamond(12, 12, 3.5))},
        {"paint_cu.png", Bucket(6, 6).united(Square(12, 14, 1))},
        {"auto_paint.png", Bucket(6, 6).united(Square(11, 14, 1)).united(Plus(3, 13, 2.3))},
        {"auto_unpaint.png", Bucket(6, 6).united(Square(12, 15, 1)).united(Minus(3, 13, 2.3))},
        {"unpaint.png", Bucket(6, 6).united(Square(12, 14, 1)).united(Minus(3, 13))},
        {"contour.png", contourWith(QPainterPath())},
        {"contour_action.png", contourWith(Square(13, 13, 1.8))},
        {"contour_reset.png", contourWith(Circular(13, 4, 2.5, false))},
        {"handle_close.png", contourArrow.united(Diamond(11, 11, 3))},
        {"contour_break.png", contourWith(Outline(DoubleArrow(13, 4, 45, 2.5), 0.2))},
        {"handle_open.png", contourArrow.united(Ring(11, 11, 3, 1.2))},
        {"contour_plus.png", contourWith(Plus(13, 4))},
        {"contour_on.png", contourWith(Ring(13, 4, 2.2, 1.1))},
        {"zoomout.png", Magnifier(6, 6).united(Minus(6, 6, 3))},
        {"zoomin.png", Magnifier(6, 6).united(Plus(6, 6, 3))},
        {"rotate.png", Circular(7.5, 8, 5.5, true)},
        {"eraser.png", Eraser()},
        {"ink_curs.png", Arrow(0, 0, 0.8).united(Diamond(11, 12, 3.5))},
        {"select_lasso.png", Lasso()},
        {"AddKeyPoint.png", Cross(8, 7, 6).united(Diamond(8, 7, 2.5)).united(Plus(13, 13, 2))},
        {"add_control_point.png", Cross(8, 7, 6).united(Square(8, 7, 2)).united(Plus(13, 13, 2))},
        {"tl_left_right.png", DoubleArrow(9, 8, 0, 7).united(Square(9, 8, 1).united(QPainterPath([] {
             QPainterPath bar;
             bar.addRect(8.25, 2, 1.5, 12);
             return bar;
         }())))},
        {"fe_add_control_point.png", Arrow(0, 0, 0.9).united(Plus(12, 12))},
        {"fe_delete_control_point.png", Arrow(0, 0, 0.9).united(Minus(12, 12))},
        {"text_add.png", IBeam(8, 8).united(Plus(13, 13, 2))},
        {"text_edit.png", IBeam(8, 8)},
    };
    for (const Entry& e : entries)
        SaveCursor(cursors, e.name, e.shape);

    // The resize cursors: a double arrow at the named angle around (8, 7).
    const struct
    {
        const char* name;
        // Twelve angles 15 degrees apart, from -75 to 90, serve a full turn, since the arrow looks
        // the same after 180 degrees.
        double degrees;
    } resize[] = {{"resize0.png", 0},     {"resize15.png", 15},   {"resize30.png", 30},
                  {"resize45.png", 45},   {"resize60.png", 60},   {"resize75.png", 75},
                  {"resize90.png", 90},   {"resizem15.png", -15}, {"resizem30.png", -30},
                  {"resizem45.png", -45}, {"resizem60.png", -60}, {"resizem75.png", -75}};
    for (const auto& r : resize)
        SaveCursor(cursors, r.name, DoubleArrow(8, 7.5, r.degrees, 7));

    const QString fontUI = resources + "/icons/FontUI";
    QDir().mkpath(fontUI);
    SaveFontToggle(fontUI, "toggle_Bold.png", Letter("B", true, false));
    SaveFontToggle(fontUI, "toggle_Italic.png", Letter("I", false, true));
    SaveFontToggle(fontUI, "toggle_leftAlign.png", AlignedLines(0));
    SaveFontToggle(fontUI, "toggle_CenterAlign.png", AlignedLines(1));
    SaveFontToggle(fontUI, "toggle_RightAlign.png", AlignedLines(2));
    SaveFontToggle(fontUI, "toggle_JustifyAlign.png", AlignedLines(3));

    SaveShadow(resources + "/shadow24x24.png", 24);
    SaveShadow(resources + "/shadow32x32.png", 32);
    return 0;
}
