#pragma once
// The values of a palette entry, one per palette style, over a value type T
// (marker lists for colours, texture values for textures).

#include "CM_BaseColorObj.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

template <class T> class CM_ColorVersion : public CM_BaseColorObj
{
public:
    using ValueMap = std::map<CM_StyleId, T>;

    CM_ColorVersion() = default;
    CM_ColorVersion(const UT_String& name, const CM_ColorId_t& id, bool keepId)
        : CM_BaseColorObj(name, id, keepId)
    {
    }

    // The style must be present.
    const T& GetVersion(const CM_StyleId& style) const { return m_values.at(style); }
    bool HasStyle(const CM_StyleId& style) const override { return m_values.count(style) != 0; }
    // The smallest style id; the all-ones id when there is no value.
    CM_StyleId GetFirstStyle() const override
    {
        return m_values.empty() ? CM_StyleId(-1) : m_values.begin()->first;
    }
    std::vector<CM_StyleId> GetStyles() const override
    {
        std::vector<CM_StyleId> styles;
        for (const auto& entry : m_values)
            styles.push_back(entry.first);
        return styles;
    }
    std::size_t CountVersions() const { return m_values.size(); }
    const ValueMap& GetValues() const { return m_values; }

    // An existing value is left unchanged.
    void AddNewVersion(const CM_StyleId& style, const T& value) { m_values.emplace(style, value); }
    void ModifyVersion(const CM_StyleId& style, const T& value) { m_values[style] = value; }
    void CopyAllVersion(const CM_ColorVersion& other)
    {
        if (&other != this)
            m_values = other.m_values;
    }

    // The last value is never removed.
    void RemoveVersion(const CM_StyleId& style) override
    {
        if (m_values.size() > 1)
            m_values.erase(style);
    }

    void ChangeStyle(const CM_StyleId& from, const CM_StyleId& to) override
    {
        const auto it = m_values.find(from);
        if (it == m_values.end() || from == to)
            return;
        m_values.emplace(to, T(it->second));
        RemoveVersion(from);
    }

    void DuplicateStyle(const CM_StyleId& from, const CM_StyleId& to) override
    {
        const auto it = m_values.find(from);
        if (it != m_values.end())
            m_values.emplace(to, T(it->second));
    }

    // Keeps the listed styles the entry has; listing none of them keeps all,
    // so that an entry never ends without a value.
    void RemoveValuesExcept(const std::vector<CM_StyleId>& styles) override
    {
        ValueMap kept;
        for (const CM_StyleId& style : styles) {
            const auto it = m_values.find(style);
            if (it != m_values.end())
                kept.emplace(style, it->second);
        }
        if (!kept.empty())
            m_values = std::move(kept);
    }

    void RemoveValuesExcept(const CM_StyleId& style) override
    {
        RemoveValuesExcept(std::vector<CM_StyleId>{style});
    }

    CM_StyleId GetLegacyStyle() const override { return m_legacyStyle; }

    // Style count, then (style, value) in ascending style order, then the base.
    void Store(CPersistentStore& store) const override
    {
        store.WriteCount(m_values.size());
        for (const auto& [style, value] : m_values)
            store << style << value;
        CM_BaseColorObj::Store(store);
    }

    // Files of version 54 and older key the values by style index. An entry
    // without any value is refused: every reader of an entry needs one.
    void Load(CPersistentStore& store) override
    {
        m_values.clear();
        if (store.GetFileVersion() <= 54) {
            unsigned int legacyIndex = 0;
            store >> legacyIndex;
            const std::size_t count = store.ReadCount();
            for (std::size_t i = 0; i < count; ++i)
                store >> m_values[CM_StyleId::FromInt64(static_cast<std::int64_t>(i))];
            m_legacyStyle = CM_StyleId::FromInt64(legacyIndex);
        } else {
            const std::size_t count = store.ReadCount();
            for (std::size_t i = 0; i < count; ++i) {
                CM_StyleId style(0);
                store >> style;
                store >> m_values[style];
            }
        }
        if (m_values.empty())
            store.ThrowUnexpectedData();
        CM_BaseColorObj::Load(store);
    }

protected:
    ValueMap m_values;
    CM_StyleId m_legacyStyle;
};
