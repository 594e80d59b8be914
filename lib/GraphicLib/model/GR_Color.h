#pragma once
// The fill colour of a face: a palette colour id and the matrix that places a
// texture or gradient in model space. Shared by the stroke sides bounding one
// face and compared by identity, so it never changes once shared: a changed
// fill is a new object.

#include "CM_Color.h"
#include "CM_ColorId_t.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"
#include "GR_Matrix2x3.h"
#include "UT_ShareBase.h"
#include "UT_SharedPtr.h"

class CGraphicOps;
class CM_BaseColorObj;
class GR_Box2d;

class GR_Color : public CPersistentObjBase, public UT_ShareBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kGR_Color;
    // Colour types of palette colours whose default placement differs.
    static constexpr int kCircularGradient = 2;

    // No colour (id -1), identity matrix not chosen by anybody.
    GR_Color();
    explicit GR_Color(CM_ColorId_t const& color);
    GR_Color(CM_ColorId_t const& color, GR_Matrix2x3 const& matrix);
    // The entry's id (none for no entry); a texture is placed at ten model
    // units a pixel of its first style's image.
    explicit GR_Color(CM_BaseColorObj const* entry);
    // The entry's id placed by the matrix; no entry gives no colour.
    GR_Color(CM_BaseColorObj const* entry, GR_Matrix2x3 const& matrix);

    static UT_SharedPtr<GR_Color> CreateWith(CM_ColorId_t const& color);
    static UT_SharedPtr<GR_Color> CreateWith(CM_ColorId_t const& color, GR_Matrix2x3 const& matrix);
    // The source placed again by m (the source's matrix applies first); no
    // source gives no colour placed by m.
    static UT_SharedPtr<GR_Color> CopyMovedVersion(GR_Color const* source, GR_Matrix2x3 const& m);

    CM_ColorId_t const& GetColorID() const { return m_color; }
    GR_Matrix2x3 const& GetMatrix() const { return m_matrix; }
    bool IsMatrixInitialized() const { return m_matrixSet; }

    // Maps the unit x axis onto the segment p1 p2.
    static GR_Matrix2x3 CalculateMatrixFrom2Point(GR_Point2d const& p1, GR_Point2d const& p2);
    // Placement of a gradient of the given palette colour type over a box.
    static GR_Matrix2x3 GetDefaultMatrix(GR_Box2d const& box, int colorType);
    static GR_Matrix2x3 GetDefaultMatrix(GR_Box2d const& box, CM_Color::enColorType const& type);

    // Whether the two fills show alike under the context's palettes: the same
    // palette entry, and for textures and gradients the same placement.
    bool LookTheSame(GR_Color const& other, CGraphicOps const& ops) const;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

private:
    CM_ColorId_t m_color;
    GR_Matrix2x3 m_matrix;
    bool m_matrixSet = false;
};
