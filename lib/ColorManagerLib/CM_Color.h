#pragma once
// A solid colour or a gradient: per palette style, a list of markers in
// ascending position order. A solid colour holds its colour in its markers
// (at 0.0 and 1.0).

#include "CM_ColorIterator.h"
#include "CM_ColorVersion.h"
#include "CM_GradientData.h"
#include "CM_Rgba.h"
#include "DB_PersistentTypeIds.h"

#include <cstdint>
#include <map>

class CM_Color : public CM_ColorVersion<CM_GradientList>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_Color;

    enum enColorType : int { kSolid = 0, kLinearGradient = 1, kCircularGradient = 2 };

    using iterator = CM_ColorIterator<CM_GradientList::iterator>;
    using const_iterator = CM_ColorIterator<CM_GradientList::const_iterator>;
    using const_reverse_iterator = CM_GradientList::const_reverse_iterator;
    using CanvasObjId = std::uint64_t;
    // Corrected colours made from this colour, keyed by their alpha factor.
    using CorrectionMap = std::map<float, CM_ColorId_t>;

    // Empty name, all-ones id, solid, an empty marker list for a fresh style.
    CM_Color();
    // An empty marker list for `style`.
    CM_Color(const CM_StyleId& style, const UT_String& name, enColorType type, const CM_ColorId_t& id,
             bool keepId);
    ~CM_Color() override;

    CM_Color(const CM_Color&) = delete;
    CM_Color& operator=(const CM_Color&) = delete;

    // Colour type, value table, corrections (from version 57).
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    int GetKindOfColor() const override { return kColor; }
    // A plain colour with this colour's own values, type and marker counter.
    CM_BaseColorObj* NewCopy() const override;
    // Every marker, as read through Begin, has alpha 255.
    bool IsOpaque(const CM_StyleId& style) const override;

    // Copies every style's markers; the colour type stays.
    virtual void CopyValues(const CM_Color& source);
    // Returns the new marker's id (for a solid colour, that of its 1.0 copy).
    virtual int AddColorMarker(const CM_StyleId& style, const CM_GradientData& marker);
    // Returns the position after the removed marker (End when the id is absent).
    virtual iterator RemoveColorMarker(const CM_StyleId& style, int id);
    // The stored marker; a default marker when the id is absent.
    virtual CM_GradientData GetColorMarker(const CM_StyleId& style, int id) const;
    // Replaces the marker of the same id and re-sorts when its place moved.
    // `final` marks the last edit of an interactive change.
    virtual void ModifyColorMarker(const CM_StyleId& style, const CM_GradientData& marker, bool final);
    // This entry's value in `destination` becomes the source's value in `sourceStyle`.
    virtual void ModifyColor(const CM_StyleId& destination, const CM_StyleId& sourceStyle,
                             const CM_Color& source);
    virtual enColorType GetColorType() const { return m_colorType; }
    virtual void ChangeColorType(enColorType type) { m_colorType = type; }
    // The gradient colour at t (0..1); the end colours outside.
    virtual CM_Rgba GetColor(const CM_StyleId& style, double t) const;
    // The first marker's colour; opaque black when the style holds no marker.
    virtual CM_Rgba GetColor(const CM_StyleId& style) const;
    // Non-const forms create an empty list for an absent style; the const ones
    // give an empty range.
    virtual iterator Begin(const CM_StyleId& style);
    virtual iterator End(const CM_StyleId& style);
    virtual const_iterator Begin(const CM_StyleId& style) const;
    virtual const_iterator End(const CM_StyleId& style) const;
    virtual const_reverse_iterator RBegin(const CM_StyleId& style) const;
    virtual const_reverse_iterator REnd(const CM_StyleId& style) const;
    virtual void Clear(const CM_StyleId& style);
    virtual std::size_t Size(const CM_StyleId& style) const;
    virtual CanvasObjId GetCanvasObjId() const { return m_canvasObjId; }

    void Sort(const CM_StyleId& style);
    int GetMarkerIdCounter() const { return m_markerIdCounter; }

    bool FindCorrection(float key, CM_ColorId_t& id) const;
    // Removes the first registration (in key order) of that corrected colour.
    void RemoveCorrection(const CM_ColorId_t& id);
    CorrectionMap& GetCorrections() { return m_corrections; }
    const CorrectionMap& GetCorrections() const { return m_corrections; }

    // Marker predicates.
    struct GradientDataEqual
    {
        int id;
        bool operator()(const CM_GradientData& marker) const { return marker.m_id == id; }
    };
    struct GradientDataLessThan
    {
        bool operator()(const CM_GradientData& a, const CM_GradientData& b) const
        {
            return a.m_position < b.m_position;
        }
    };
    struct GradientDataGreaterThan
    {
        double t;
        bool operator()(const CM_GradientData& marker) const { return marker.m_position > t; }
    };

protected:
    // The type and value table without the corrections: the corrected
    // colour's record has none.
    void LoadTypeAndValues(CPersistentStore& store);
    void StoreTypeAndValues(CPersistentStore& store) const;
    // Follows the source's marker id counter so new ids stay unique.
    void TakeCounterFrom(const CM_Color& source);
    static const CM_GradientList& EmptyList();

private:
    int NextMarkerId();

    enColorType m_colorType = kSolid;
    int m_markerIdCounter = 0;
    CanvasObjId m_canvasObjId;
    CorrectionMap m_corrections;
    bool m_shaderCached = false;
};
