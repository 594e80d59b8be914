/*
 * Pairs a colour id with a matrix that places a gradient or texture, and with a flag telling
 * whether a placement was given. The id is resolved through the drawing context only when two
 * colours are compared for appearance. Streaming has two layouts chosen by file version; the older
 * one holds two points, from which the matrix is rebuilt.
 */
#include "GR_Color.h"

#include "BM_Bitmap.h"
#include "CGraphicOps.h"
#include "CM_Texture.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_UtilityEncodings.h"
#include "GR_Box2d.h"

namespace {
CPersistentType<GR_Color> s_colorType("GR_Color");

// Older files place colours by two points instead of a matrix.
constexpr int kMatrixVersion = 32;
} // namespace

GR_Color::GR_Color() : m_color(-1) {}

GR_Color::GR_Color(CM_ColorId_t const& color) : m_color(color) {}

GR_Color::GR_Color(CM_ColorId_t const& color, GR_Matrix2x3 const& matrix)
    : m_color(color), m_matrix(matrix), m_matrixSet(true)
{
}

// A null entry leaves the id at -1, as in the default constructor. Only a texture with an image
// gets a placement here.
GR_Color::GR_Color(CM_BaseColorObj const* entry) : m_color(-1)
{
    if (!entry)
        return;
    m_color = entry->m_id;
    if (entry->GetKindOfColor() != CM_BaseColorObj::kTexture)
        return;
    auto const* texture = static_cast<CM_Texture const*>(entry);
    if (BM_Bitmap const* image = texture->GetBitmap(texture->GetFirstStyle())) {
        // Ten units per image pixel: a 64 by 32 image is scaled to 640 by 320.
        m_matrix =
            GR_Matrix2x3::CreateScale(GR_Vector2d(10.0 * image->GetWidth(), 10.0 * image->GetHeight()));
        m_matrixSet = true;
    }
}

GR_Color::GR_Color(CM_BaseColorObj const* entry, GR_Matrix2x3 const& matrix) : m_color(-1)
{
    if (!entry)
        return;
    m_color = entry->m_id;
    m_matrix = matrix;
    m_matrixSet = true;
}

UT_SharedPtr<GR_Color> GR_Color::CreateWith(CM_ColorId_t const& color)
{
    return UT_SharedPtr<GR_Color>(new GR_Color(color));
}

UT_SharedPtr<GR_Color> GR_Color::CreateWith(CM_ColorId_t const& color, GR_Matrix2x3 const& matrix)
{
    return UT_SharedPtr<GR_Color>(new GR_Color(color, matrix));
}

// Returns a new object and leaves the source as it was. The copy counts as placed even when the
// source did not, since it is made with a matrix; a null source gives id -1 placed by m alone.
UT_SharedPtr<GR_Color> GR_Color::CopyMovedVersion(GR_Color const* source, GR_Matrix2x3 const& m)
{
    if (!source)
        return CreateWith(CM_ColorId_t(-1), m);
    return CreateWith(source->m_color, source->m_matrix * m);
}

// Maps (0, 0) to p1 and (1, 0) to p2. Translation comes last so that p1 is neither scaled nor
// rotated. For p1 (10, 20) and p2 (10, 25), the unit point is scaled to (5, 0), turned to (0, 5)
// and moved to (10, 25). Coinciding points give a zero scale that collapses everything onto p1.
GR_Matrix2x3 GR_Color::CalculateMatrixFrom2Point(GR_Point2d const& p1, GR_Point2d const& p2)
{
    GR_Vector2d const d = p2 - p1;
    double const length = d.GetLength();
    GR_Matrix2x3 m = GR_Matrix2x3::CreateScale(GR_Vector2d(length, length));
    m.Rotate(d.GetRadian());
    m.Translate(GR_Vector2d(p1.x, p1.y));
    return m;
}

GR_Matrix2x3 GR_Color::GetDefaultMatrix(GR_Box2d const& box, int colorType)
{
    if (colorType == kCircularGradient) {
        // The unit circle becomes the ellipse that fits the box: for a box from (0, 0) to (200,
        // 100), the scales are 100 and 50 around (100, 50).
        GR_Matrix2x3 m = GR_Matrix2x3::CreateScale(GR_Vector2d(box.GetWidth() / 2.0, box.GetHeight() / 2.0));
        GR_Point2d const centre = box.GetCenter();
        m.Translate(GR_Vector2d(centre.x, centre.y));
        return m;
    }
    // Other types run from the middle of the left edge to the middle of the right edge. For the
    // same box, (0, 0) maps to (0, 50) and (1, 0) to (200, 50); the width scales both axes.
    double const w = box.GetWidth();
    GR_Matrix2x3 m = GR_Matrix2x3::CreateScale(GR_Vector2d(w, w));
    m.Translate(GR_Vector2d(box.GetMin().x, (box.GetMin().y + box.GetMax().y) / 2.0));
    return m;
}

GR_Matrix2x3 GR_Color::GetDefaultMatrix(GR_Box2d const& box, CM_Color::enColorType const& type)
{
    return GetDefaultMatrix(box, static_cast<int>(type));
}

bool GR_Color::LookTheSame(GR_Color const& other, CGraphicOps const& ops) const
{
    // Different ids count as different even if their palette entries would draw alike.
    if (m_color != other.m_color)
        return false;
    CM_BaseColorObj const* const mine = ops.GetColor(m_color).m_color;
    CM_BaseColorObj const* const theirs = ops.GetColor(other.m_color).m_color;
    if (!mine || !theirs) // no palettes: only the same placement is sure to look alike
        return !mine && !theirs && m_matrix == other.m_matrix;
    if (mine->GetKindOfColor() != theirs->GetKindOfColor())
        return false;
    if (mine->GetKindOfColor() == CM_BaseColorObj::kTexture)
        return m_matrix == other.m_matrix;
    auto const* a = dynamic_cast<CM_Color const*>(mine);
    auto const* b = dynamic_cast<CM_Color const*>(theirs);
    if (mine->GetKindOfColor() != CM_BaseColorObj::kColor || !a || !b)
        return false;
    if (a->GetColorType() != b->GetColorType())
        return false;
    // A solid colour looks the same wherever it is placed, so its matrix is ignored; a gradient
    // must also match in placement, exactly.
    return a->GetColorType() == CM_Color::kSolid || m_matrix == other.m_matrix;
}

// The order of the fields must match Load in both layouts, with the id last.
void GR_Color::Store(CPersistentStore& store) const
{
    if (store.GetFileVersion() >= kMatrixVersion) {
        store << m_matrixSet;
        store << m_matrix.m00 << m_matrix.m01 << m_matrix.m10 << m_matrix.m11 << m_matrix.tx << m_matrix.ty;
    } else {
        // The two points whose segment the unit x axis maps onto.
        GR_Point2d const p1 = m_matrix.Transform(GR_Point2d(0.0, 0.0));
        // Two points keep position, angle and x scale but no separate y scale: an ellipse scaled
        // 100 by 50 is read back as 100 by 100.
        GR_Point2d const p2 = m_matrix.Transform(GR_Point2d(1.0, 0.0));
        store << p1.x << p1.y << p2.x << p2.y;
    }
    store << m_color;
}

void GR_Color::Load(CPersistentStore& store)
{
    if (store.GetFileVersion() >= kMatrixVersion) {
        store >> m_matrixSet;
        store >> m_matrix.m00 >> m_matrix.m01 >> m_matrix.m10 >> m_matrix.m11 >> m_matrix.tx >> m_matrix.ty;
    } else {
        GR_Point2d p1, p2;
        store >> p1.x >> p1.y >> p2.x >> p2.y;
        m_matrix = CalculateMatrixFrom2Point(p1, p2);
        // The old layout has no flag, so four zeros are taken to mean that no placement was given.
        m_matrixSet = !(p1.x == 0.0 && p1.y == 0.0 && p2.x == 0.0 && p2.y == 0.0);
    }
    store >> m_color;
}
