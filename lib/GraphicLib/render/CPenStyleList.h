#pragma once
// The project's pens, in the user's order. The list owns them.

#include "CPenStyle.h"

#include <memory>
#include <vector>

class CPenStyleList : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCPenStyleList;

    using PenVector = std::vector<std::unique_ptr<CPenStyle>>;
    using const_iterator = PenVector::const_iterator;

    CPenStyleList() = default;
    CPenStyleList(const CPenStyleList&) = delete;
    CPenStyleList& operator=(const CPenStyleList&) = delete;

    // Replaces the pens by those read.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    const_iterator Begin() const { return m_pens.begin(); }
    const_iterator End() const { return m_pens.end(); }
    unsigned int Size() const { return static_cast<unsigned int>(m_pens.size()); }
    CPenStyle* GetPen(unsigned int index) const
    {
        return index < m_pens.size() ? m_pens[index].get() : nullptr;
    }

    // A new pen without colour before the pen at position (past the end appends).
    CPenStyle* AddStyle(unsigned int minimum, unsigned int maximum, unsigned int smoothing,
                        CPenStyle::PenStyleEnum shape, const UT_String& name, unsigned int position);
    // The pen's settings without its colour.
    CPenStyle* AddPen(const CPenStyle& pen, unsigned int position);
    void RemovePen(unsigned int index);
    // The first pen with the same settings (the name compared exactly, the colour not at all).
    const_iterator Find(const CPenStyle& pen) const;
    bool CheckNameExist(const UT_String& name) const;
    void ClearModifiedFlag(bool) {}
    void CreateDefaultPenStyles();

private:
    PenVector m_pens;
};
