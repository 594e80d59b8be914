#pragma once
// Base of every palette entry (colour, gradient, texture, corrected colour).
// An entry holds one value per palette style; the style operations are
// declared here so that palettes handle every kind of entry alike.

#include "CM_ColorId_t.h"
#include "CM_StyleId.h"
#include "CPersistentObjBase.h"
#include "UT_String.h"

#include <vector>

class CM_BaseColorObj : public CPersistentObjBase
{
public:
    enum Kind { kColor = 0, kTexture = 1 };

    // Empty name, the all-ones id.
    CM_BaseColorObj();
    // With keepId false the entry gets a fresh unique id instead of `id`.
    CM_BaseColorObj(const UT_String& name, const CM_ColorId_t& id, bool keepId);
    ~CM_BaseColorObj() override;

    // Name, then id.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // 0 for colours (corrected colours included), 1 for textures.
    virtual int GetKindOfColor() const = 0;
    virtual bool IsOpaque(const CM_StyleId& style) const = 0;
    virtual bool IsCorrection() const { return false; }

    // Per-style values; see CM_ColorVersion.
    virtual bool HasStyle(const CM_StyleId& style) const = 0;
    virtual CM_StyleId GetFirstStyle() const = 0;
    virtual std::vector<CM_StyleId> GetStyles() const = 0;
    virtual void RemoveVersion(const CM_StyleId& style) = 0;
    virtual void ChangeStyle(const CM_StyleId& from, const CM_StyleId& to) = 0;
    virtual void DuplicateStyle(const CM_StyleId& from, const CM_StyleId& to) = 0;
    virtual void RemoveValuesExcept(const std::vector<CM_StyleId>& styles) = 0;
    virtual void RemoveValuesExcept(const CM_StyleId& style) = 0;
    // The style index of values read from the older per-index form.
    virtual CM_StyleId GetLegacyStyle() const = 0;
    // A new entry of the same kind with this entry's name and values under a
    // fresh id (palette copies), owned by the caller.
    virtual CM_BaseColorObj* NewCopy() const = 0;

    UT_String m_name;
    CM_ColorId_t m_id;
};
