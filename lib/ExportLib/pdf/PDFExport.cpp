/*
 * Turns one vector drawing into calls on the drawing functions of PDF_Framework, which keep a
 * current path, colours and a pen on the page. PDFExport only forwards to PDFExportInternal, where
 * Export opens a document, works out the page box and exportMatrix, has the drawing written and
 * closes the document again. Shapes follow one pattern: set the colour or pen, let WritePath add
 * points to the current path, paint that path, clear it. The palette list and the scene id have to
 * be set beforehand, as colours are looked up through them.
 */
#include "PDFExport.h"

#include "CM_Color.h"
#include "CM_PaletteList.h"
#include "GR_Bezier2d.h"
#include "GR_BezierPath2d.h"
#include "GR_Box2d.h"
#include "GR_Color.h"
#include "GR_Component.h"
#include "GR_Contour.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GR_LineStyle.h"
#include "GR_Matrix2x3.h"
#include "GR_TextLayer.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"
#include "GR_VectorStroke.h"
#include "PDF_Framework.h"

#include <QByteArray>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

// The palettes and the scene id stay from one export to the next, while the document, the page and
// the gradient names belong to a single run.
class PDFExportInternal
{
public:
    bool Export(GR_VectorDrawingObj* drawing, const QString& fileName, double size);
    void WriteDrawing(const GR_VectorDrawingObj& drawing);
    void WriteLayer(const GR_Layer& layer, const GR_Matrix2x3* transform);
    void WritePath(const GR_BezierPath2d& path);
    void SetLineStyle(const GR_LineStyle& style);
    // A gradient's name, or empty when a solid colour (or none) was set.
    QByteArray ExportColor(const CM_ColorId_t& id, bool fill);

    // Names already defined in the open document. Export clears the map, since a new document
    // starts without gradients and needs its own definitions.
    QMap<QByteArray, bool> definedGradients;
    // Set only while Export runs; panda_close ends the life of both document and page, so both go
    // back to null.
    PDF_Document* document = nullptr;
    PDF_Page* page = nullptr;
    // Borrowed from the caller and never deleted here, so the list has to outlive the exports that
    // use it.
    CM_PaletteList* palettes = nullptr;
    GR_Matrix2x3 exportMatrix;
    // Points per model unit, the same factor as in exportMatrix, kept apart because a pen width is
    // a length and not a point to transform.
    double lineScale = 1.0;
    AS_DopeSheetId sceneId;
    QString pageBox;
};

namespace {

using F = PDF_Framework;

// The outline of a contour: each end of its ring in turn, the stroke
// followed towards the end it arrives at.
GR_BezierPath2d ContourPath(const GR_Contour& contour)
{
    GR_BezierPath2d path;
    contour.ForEachEnd([&path](const GR_StrokeAccess& end) {
        const GR_BezierPath2d& stroke = end.GetStroke()->GetPath();
        // A stroke arriving at its tail already runs the right way; one arriving at the other end
        // is walked backwards. Each piece then continues from the one before and the ring stays
        // one connected outline.
        if (end.GetExtremity() == GR_StrokeAccess::Tail)
            path.Append(stroke);
        else
            path.AppendReverse(stroke);
    });
    return path;
}

} // namespace

// Adds one subpath to the page's current path without painting it, so several calls can share one
// fill. Coordinates go through exportMatrix and are then cut to whole points: 431.9 becomes 431.
// An empty path adds nothing.
void PDFExportInternal::WritePath(const GR_BezierPath2d& path)
{
    if (path.GetNumPoints() == 0)
        return;
    auto mapped = [this](const GR_Point2d& p) { return exportMatrix.Transform(p); };
    const GR_Point2d start = mapped(path.GetFromPoint());
    F::panda_setlinestart(page, int(start.x), int(start.y));
    const unsigned pieces = path.GetNumSegments();
    for (unsigned i = 0; i < pieces; ++i) {
        GR_Bezier2d bezier;
        path.GetBezier(int(i), bezier);
        // The page takes lines and cubics only, so a quadratic is first raised to the cubic of the
        // same shape. This has to come before the tests of the degree below.
        if (bezier.GetDegree() == 2)
            bezier.IncrementDegree(1);
        if (bezier.GetDegree() == 1) {
            const GR_Point2d end = mapped(bezier.GetPoint(1));
            F::panda_addlinesegment(page, int(end.x), int(end.y));
        } else if (bezier.GetDegree() == 3) {
            const GR_Point2d end = mapped(bezier.GetPoint(3));
            const GR_Point2d c1 = mapped(bezier.GetPoint(1));
            const GR_Point2d c2 = mapped(bezier.GetPoint(2));
            F::panda_addcubiccurvesegment(page, int(end.x), int(end.y), int(c1.x), int(c1.y), int(c2.x),
                                          int(c2.y));
        }
    }
}

// Looks the id up in the palettes for the current scene. Opaque red stands for a colour that
// cannot be found and opaque yellow for a texture, so the export goes on and the spot shows on the
// page.
QByteArray PDFExportInternal::ExportColor(const CM_ColorId_t& id, bool fill)
{
    auto solid = [this, fill](int r, int g, int b, int a) {
        (fill ? F::panda_setfillcolor : F::panda_setlinecolor)(page, r, g, b, a);
    };
    if (!palettes) {
        solid(255, 0, 0, 255);
        return {};
    }
    const CM_StylizedColor found = palettes->GetColor(sceneId, id);
    if (!found.m_color) {
        solid(255, 0, 0, 255);
        return {};
    }
    const auto* colour = dynamic_cast<const CM_Color*>(found.m_color);
    if (found.m_color->GetKindOfColor() == CM_BaseColorObj::kTexture || !colour) {
        static bool told = false;
        if (!std::exchange(told, true))
            std::cerr << "Textures and gradients are not supported yet\n";
        solid(255, 255, 0, 255);
        return {};
    }
    const CM_Color::enColorType type = colour->GetColorType();
    if (type == CM_Color::kSolid) {
        // A solid colour is the first entry of the style that was found; a style without entries
        // gives opaque black.
        const auto first = colour->Begin(found.m_style);
        const CM_Rgba rgba = first != colour->End(found.m_style) ? (*first).m_color : CM_Rgba(0, 0, 0, 255);
        solid(rgba.r, rgba.g, rgba.b, rgba.a);
        return {};
    }
    if (type != CM_Color::kLinearGradient && type != CM_Color::kCircularGradient)
        return {};
    const QByteArray name = id.AsString().ToQString().toLatin1();
    // value() answers false for a name not in the map, so the first use defines the gradient and
    // later uses in the same document only return its name.
    if (!definedGradients.value(name)) {
        definedGradients.insert(name, true);
        std::vector<PDF_GradientStop> stops;
        for (auto it = colour->Begin(found.m_style); it != colour->End(found.m_style); ++it) {
            const CM_GradientData marker = *it;
            stops.push_back({float(marker.m_position), marker.m_color.r, marker.m_color.g, marker.m_color.b,
                             marker.m_color.a});
        }
        F::panda_definegradientfill(document, page, name.constData(),
                                    type == CM_Color::kCircularGradient ? 1 : 0, stops.data(),
                                    int(stops.size()));
    }
    return name;
}

// Prepares the pen and must run before panda_strokeline, which takes the pen as it then is. A
// thick line scales with the drawing: thickness 10 at 0.1728 points per unit is 1.728 points wide.
// Other types get one point at every size.
void PDFExportInternal::SetLineStyle(const GR_LineStyle& style)
{
    ExportColor(style.GetColorID(), false);
    // The width keeps its fraction: thin lines would all come out 0.
    F::panda_setlinewidth(page, style.GetLineType() == GR_LineStyle::ThickLine
                                    ? double(style.GetThickness()) * lineScale
                                    : 1.0);
    F::panda_setlinecap(page, 1);
    F::panda_setlinejoin(page, 1);
}

// The transform is null for the drawing's own layers and the text's matrix for laid out text; it
// acts before exportMatrix. Fills are painted before strokes so that the lines lie over the
// colours they border.
void PDFExportInternal::WriteLayer(const GR_Layer& layer, const GR_Matrix2x3* transform)
{
    for (auto it = layer.GetContourBegin(); it != layer.GetContourEnd(); ++it) {
        const GR_Contour* contour = *it;
        if (contour->IsOutlineContour() || !contour->GetInsideColor())
            continue;
        F::panda_setlinewidth(page, 0.0);
        GR_BezierPath2d outline = ContourPath(*contour);
        const GR_Color& colour = *contour->GetInsideColor();
        const QByteArray gradient = ExportColor(colour.GetColorID(), true);
        GR_Matrix2x3 gradientMatrix;
        if (!gradient.isEmpty()) {
            // The left factor acts first: the colour's own matrix, then the text's transform, then
            // the page. This chain has to match the one the outline's points go through, or the
            // gradient would shift against its shape.
            gradientMatrix = colour.GetMatrix();
            if (transform)
                gradientMatrix = gradientMatrix * *transform;
            gradientMatrix = gradientMatrix * exportMatrix;
        }
        // The fill counts windings, so the outline is turned to a negative area and each hole to a
        // positive one: inside a hole -1 and +1 add up to 0 and nothing is painted. Both are
        // turned before the transform, so a mirroring matrix flips both and they stay opposite.
        if (outline.GetPolygonArea() > 0)
            outline.Reverse();
        if (transform)
            outline *= *transform;
        WritePath(outline);
        F::panda_closeline(page);
        for (const GR_Component* child : contour->GetChildren()) {
            const GR_Contour* hole = child ? child->GetOutlineContour() : nullptr;
            if (!hole)
                continue;
            GR_BezierPath2d path = ContourPath(*hole);
            if (path.GetPolygonArea() < 0)
                path.Reverse();
            if (transform)
                path *= *transform;
            // The hole joins the same path as its outline, so it has to be added before the fill.
            WritePath(path);
            F::panda_closeline(page);
        }
        if (!gradient.isEmpty()) {
            const float m[6] = {float(gradientMatrix.m00), float(gradientMatrix.m01),
                                float(gradientMatrix.m10), float(gradientMatrix.m11),
                                float(gradientMatrix.tx),  float(gradientMatrix.ty)};
            F::panda_fillwithgradient(page, gradient.constData(), m);
        } else {
            F::panda_fillline(page);
        }
        F::panda_endline(page);
    }
    for (const GR_VectorStroke* stroke : const_cast<GR_Layer&>(layer).GetStrokes()) {
        const GR_LineStyle& style = stroke->GetLineStyle();
        if (style.GetLineType() != GR_LineStyle::DeviceWidthLine &&
            style.GetLineType() != GR_LineStyle::ThickLine)
            continue;
        SetLineStyle(style);
        // Text lines follow the text's transform as its fills do.
        if (transform) {
            // A copy is transformed, because the stroke belongs to the layer and must keep its own
            // path.
            GR_BezierPath2d path = stroke->GetPath();
            path *= *transform;
            WritePath(path);
        } else {
            WritePath(stroke->GetPath());
        }
        F::panda_strokeline(page);
        F::panda_endline(page);
    }
}

void PDFExportInternal::WriteDrawing(const GR_VectorDrawingObj& drawing)
{
    // Later painting covers earlier painting, so the layers go from the bottom up and the text
    // follows on top of them.
    for (const GR_LayerNode* node = drawing.GetBottomLayerNode(); node; node = node->GetNextLayerNode())
        if (const GR_Layer* layer = node->GetLayer())
            WriteLayer(*layer, nullptr);
    for (const GR_TextNode* node = drawing.TextLayerBegin(); node; node = node->GetNextTextNode()) {
        const GR_TextLayer* text = node->GetTextLayer();
        if (!text)
            continue;
        // The laid out drawing is owned here and must live until WriteLayer returns, since the
        // layer is reached through it.
        const std::unique_ptr<GR_VectorDrawingObj> laidOut = text->getTransfoDrawing();
        if (const GR_Layer* top = laidOut ? laidOut->GetTopLayer() : nullptr)
            WriteLayer(*top, &text->getTransform());
    }
}

// Once the document is open it is always closed, even when no page could be made, because
// panda_close also frees it. The answer is that of the close.
bool PDFExportInternal::Export(GR_VectorDrawingObj* drawing, const QString& fileName, double size)
{
    definedGradients.clear();
    if (!drawing || !PDF_Framework::frameworkIsValid())
        return false;
    document = F::panda_open(fileName, "w");
    if (!document)
        return false;
    const double W = 72.0 * size;
    const double k = 0.0002 * W;
    const double h = 2500.0 * size / 12.0;
    const GR_Box2d B = drawing->GetBox();
    // The box of the drawing is widened by two opposite corners of the field, so the page never
    // gets smaller than the field. At size 12 these are (2500, 1875) and (-2500, -1875); a drawing
    // reaching to x 3500 makes the width 6000 units, 1036.8 points, cut to 1036.
    GR_Box2d U = B;
    U.AddClosed(GR_Point2d(h, 0.75 * h));
    U.AddClosed(GR_Point2d(-h, -0.75 * h));
    char box[64];
    std::snprintf(box, sizeof box, "[0 0 %d %d]", int(k * (U.GetMax().x - U.GetMin().x)),
                  int(k * (U.GetMax().y - U.GetMin().y)));
    pageBox = QString::fromLatin1(box);
    exportMatrix.Identity();
    // The top left corner of the box moves to the origin first, then the scale flips y. With the
    // plain field at size 12, (-2500, 1875) lands on (0, 0) and the model's origin on (432, 324).
    exportMatrix = exportMatrix * GR_Matrix2x3::CreateTranslate(GR_Vector2d(-U.GetMin().x, -U.GetMax().y));
    exportMatrix = exportMatrix * GR_Matrix2x3::CreateScale(GR_Vector2d(k, -k));
    lineScale = k;
    page = F::panda_newpage(document, box);
    if (page)
        WriteDrawing(*drawing);
    const bool closed = F::panda_close(document);
    document = nullptr;
    page = nullptr;
    return closed;
}

PDFExport::PDFExport() : m_internal(std::make_unique<PDFExportInternal>()) {}

PDFExport::~PDFExport() = default;

void PDFExport::setPaletteList(CM_PaletteList* palettes)
{
    m_internal->palettes = palettes;
}

void PDFExport::setSceneId(const AS_DopeSheetId& scene)
{
    m_internal->sceneId = scene;
}

bool PDFExport::ExportKDX(GR_VectorDrawingObj* drawing, const QString& fileName, double size)
{
    return m_internal->Export(drawing, fileName, size);
}

QString PDFExport::GetPageBox() const
{
    return m_internal->pageBox;
}
