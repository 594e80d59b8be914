#pragma once
// Walks the items of a folder in directory order ("." and ".." left out).
// Two iterators are equal only when both are at the end. A copy opens the
// folder again at the same place, so the two advance independently.

#include "PL_FileSpec.h"

#include <cstddef>
#include <iterator>

class PL_FileSpec_iterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = PL_FileSpec;
    using difference_type = std::ptrdiff_t;
    using pointer = PL_FileSpec const*;
    using reference = PL_FileSpec const&;

    PL_FileSpec_iterator() = default; // the end
    explicit PL_FileSpec_iterator(PL_FileSpec const& folder);
    PL_FileSpec_iterator(PL_FileSpec_iterator const& other);
    PL_FileSpec_iterator& operator=(PL_FileSpec_iterator const& other);
    ~PL_FileSpec_iterator();

    PL_FileSpec const& operator*() const { return m_item; }
    PL_FileSpec const* operator->() const { return &m_item; }
    PL_FileSpec_iterator& operator++();

    bool AtEnd() const { return m_dir == nullptr; }
    friend bool operator==(PL_FileSpec_iterator const& a, PL_FileSpec_iterator const& b)
    {
        return a.AtEnd() && b.AtEnd();
    }
    friend bool operator!=(PL_FileSpec_iterator const& a, PL_FileSpec_iterator const& b) { return !(a == b); }

private:
    void Open(std::size_t skip);
    void Close();

    PL_FileSpec m_item;
    std::string m_folder;       // UTF-8 path with a trailing "/"
    void* m_dir = nullptr;      // DIR*, null at the end
    std::size_t m_position = 0; // entries read so far, for copies
};
