/*
 * Orders and owns the contents of one composed frame. Entries sit in a std::set, so the comparison
 * of LevelInfo both sets the drawing order and decides which entries count as the same one. Nested
 * lists are raw pointers freed by the list that holds them, and entries point to them, so entries
 * and nested lists have to move or go together, as they do in Clear and Merge.
 */
#include "AS_DopeSheetRenderData.h"

#include "AS_BaseLevelElement.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_EffectLevel.h"

#include <cmath>

AS_DopeSheetRenderData::LevelInfo::LevelInfo()
{
    matrix.IdentityMatrix();
    staticMatrix.IdentityMatrix();
    effectMatrix.IdentityMatrix();
}

int AS_DopeSheetRenderData::LevelInfo::CalculatePrimeOrder() const
{
    if (!level)
        return 0;
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
    case AS_BITMAP_LEVEL:
    case AS_MEDIA_LINK_LEVEL:
        if (const auto* element = dynamic_cast<const AS_BaseLevelElement*>(level)) {
            switch (element->GetElementType()) {
            case AS_BaseLevelElement::kNormal:
                return 1;
            case AS_BaseLevelElement::kForeground:
                return 4;
            default:
                return 0;
            }
        }
        return 0;
    case AS_SOUND_LEVEL:
        return 5;
    case AS_PEG_LEVEL:
        return 2;
    case AS_CAMERA_LEVEL:
        return 3;
    case AS_EFFECT_LEVEL:
        return primeOrder;
    default:
        return 0;
    }
}

float AS_DopeSheetRenderData::LevelInfo::SortDepth() const
{
    // Rounding lets nearly equal depths tie, which leaves their order to the index: a z of 0.5004
    // gives floor(512.91) = 512 and so 0.5, the same as a z of exactly 0.5.
    return static_cast<float>(std::floor(double(matrix[14]) * 1024.0 + 0.5) * 0.0009765625);
}

bool AS_DopeSheetRenderData::LevelInfo::operator<(const LevelInfo& other) const
{
    if (groupDepth != other.groupDepth) {
        if (groupDepth == 0)
            return false;
        if (other.groupDepth == 0)
            return true;
        return groupDepth < other.groupDepth;
    }
    if (groupDepth != 0)
        return index < other.index;
    const auto prime = static_cast<unsigned int>(CalculatePrimeOrder());
    const auto otherPrime = static_cast<unsigned int>(other.CalculatePrimeOrder());
    if (prime != otherPrime)
        return prime < otherPrime;
    if (prime == 1) {
        const float depth = SortDepth();
        const float otherDepth = other.SortDepth();
        if (depth != otherDepth)
            return depth < otherDepth;
    }
    // The index is the last key. Entries that tie on everything before it need different indices,
    // or the set keeps only the first one inserted.
    return index > other.index;
}

bool AS_DopeSheetRenderData::LevelInfo::NeedDepthClipping() const
{
    return level && !dynamic_cast<const AS_BaseLevelElement*>(level) &&
           !dynamic_cast<const AS_EffectLevel*>(level);
}

AS_DopeSheetRenderData::~AS_DopeSheetRenderData()
{
    Clear();
}

void AS_DopeSheetRenderData::UpdateBoundingCube(const VS_Vector& a, const VS_Vector& b)
{
    m_box.ExtendToInclude(a);
    m_box.ExtendToInclude(b);
}

void AS_DopeSheetRenderData::UpdateBoundingCube(const SP_Cube& cube)
{
    if (cube.IsEmpty())
        return;
    VS_Vector low;
    VS_Vector high;
    cube.GetMinCorner(low);
    cube.GetMaxCorner(high);
    UpdateBoundingCube(low, high);
}

AS_DopeSheetRenderData* AS_DopeSheetRenderData::CreateNestedRenderData()
{
    auto* nested = new AS_DopeSheetRenderData;
    nested->m_palettes = m_palettes;
    nested->m_scene = m_scene;
    nested->m_frame = m_frame;
    m_nested.push_back(nested);
    return nested;
}

void AS_DopeSheetRenderData::Clear()
{
    for (AS_DopeSheetRenderData* nested : m_nested)
        delete nested;
    m_nested.clear();
    m_list.clear();
    m_box.Reset();
}

void AS_DopeSheetRenderData::Merge(AS_DopeSheetRenderData& other, unsigned int indexOffset)
{
    // Works on copies because the index is a sort key and the elements of a set are const. The
    // offset keeps indices of the two lists from clashing, which could drop entries.
    for (LevelInfo info : other.m_list) {
        info.index += static_cast<int>(indexOffset);
        m_list.insert(info);
    }
    m_nested.insert(m_nested.end(), other.m_nested.begin(), other.m_nested.end());
    // Emptied before Clear, which would otherwise delete the nested lists that now belong to this
    // object.
    other.m_nested.clear();
    other.Clear();
}
