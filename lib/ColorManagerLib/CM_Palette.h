#pragma once
// A named, ordered list of palette entries with its palette styles. Every
// entry holds exactly one value for each style of its palette; the current
// style is the one being edited.

#include "CM_BaseColorObj.h"
#include "CM_ColorMap.h"
#include "CM_PaletteType.h"
#include "CM_StylizedColor.h"
#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"

#include <memory>
#include <vector>

class CM_Palette : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCM_Palette;

    using EntryList = std::vector<CM_BaseColorObj*>;
    using iterator = EntryList::iterator;
    using const_iterator = EntryList::const_iterator;

    // Empty name, fresh id, no entries, no styles, no lookup (built on reading).
    CM_Palette();
    // One style of the given name, an empty lookup.
    CM_Palette(const UT_String& name, const UT_String& styleName);
    ~CM_Palette() override;

    CM_Palette(const CM_Palette&) = delete;
    CM_Palette& operator=(const CM_Palette&) = delete;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    const UT_String& GetName() const { return m_name; }
    void SetName(const UT_String& name) { m_name = name; }
    const CM_ColorId_t& GetId() const { return m_id; }
    // Palettes keep no modified state: the undo history tracks changes.
    void ClearModifiedFlag(bool) {}

    // Styles.
    unsigned int GetStyleNdx(const CM_StyleId& style) const;
    // The current style for an index out of range.
    CM_StyleId GetStyleFromNdx(unsigned int index) const;
    CM_StyleId GetCurrentStyleId() const;
    unsigned int GetCurrentStyleNdx() const { return m_currentStyle; }
    // An index out of range changes nothing.
    void SetCurrentType(unsigned int index);
    void SetCurrentStyle(const CM_StyleId& style);
    UT_String GetStyleName(const CM_StyleId& style) const;
    void SetStyleName(const UT_String& name);
    bool DoesStyleExist(const UT_String& name) const;
    // Adds a style whose values copy the current style's, and makes it current.
    void Clone(const UT_String& styleName);
    // The last style is never removed.
    void RemoveStyle(const CM_StyleId& style);
    const std::vector<CM_PaletteType>& GetStyles() const { return m_styles; }
    std::vector<CM_StyleId> GetStyleIds() const;

    // Entries.
    iterator Find(const CM_ColorId_t& id);
    const_iterator Find(const CM_ColorId_t& id) const;
    CM_BaseColorObj* GetColor(const CM_ColorId_t& id) const;
    // Takes the entry, which must hold at least one value; null is ignored.
    void AddColor(CM_BaseColorObj* color);
    void InsertColor(CM_BaseColorObj* color, iterator position);
    // Destroys the entry.
    void RemoveColor(iterator position);
    void RemoveColor(const CM_ColorId_t& id);
    // Moves the entry `moved` before the entry `before` (the end when absent).
    void Dropped(const CM_ColorId_t& moved, const CM_ColorId_t& before);
    void BuildColorMap();
    void InsertDefaultColor();
    // Takes the styles and copies of the entries of `source` (corrected colours
    // skipped) under fresh ids; this palette must have no entries yet.
    void Copy(const CM_Palette& source);

    // Recolours this palette from `source` (normally a copy taken before the
    // edit) in the source's current style. Entries are matched by id; corrected
    // colours and entries without a match in that style are left alone.
    template <class Functor> void Tint(const CM_Palette& source, Functor functor);

    const EntryList& GetEntries() const { return m_entries; }
    std::size_t GetCount() const { return m_entries.size(); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    void InsertImpl(CM_BaseColorObj* color, iterator position);
    // Gives the entry exactly the palette's styles.
    void ConformStyles(CM_BaseColorObj& color) const;
    void DeleteEntries();

    UT_String m_name;
    CM_ColorId_t m_id;
    EntryList m_entries;
    std::vector<CM_PaletteType> m_styles;
    unsigned int m_currentStyle = 0;
    std::unique_ptr<CM_ColorMap> m_lookup;
};

// Matches a palette of the given id.
struct CM_PalEqual
{
    CM_ColorId_t id;
    bool operator()(const CM_Palette* palette) const { return palette && palette->GetId() == id; }
};

template <class Functor> void CM_Palette::Tint(const CM_Palette& source, Functor functor)
{
    const CM_StyleId style = source.GetCurrentStyleId();
    for (CM_BaseColorObj* destination : m_entries) {
        if (destination->IsCorrection() || !destination->HasStyle(style))
            continue;
        CM_BaseColorObj* original = source.GetColor(destination->m_id);
        if (!original || !original->HasStyle(style))
            continue;
        functor(CM_StylizedColor(original, style), CM_StylizedColor(destination, style));
    }
}
