/*
 * Keeps raw pointers and deletes them itself, so pointers got by index or iteration are only
 * borrowed and dangle after DeleteAllElements.
 */
#pragma once
// An ordered list of owned style colours.

#include "flaColor.h"

#include <vector>

class flaColorList
{
public:
    flaColorList() = default;
    ~flaColorList();
    // A copy would hold the same pointers and delete them a second time.
    flaColorList(flaColorList const&) = delete;
    flaColorList& operator=(flaColorList const&) = delete;

    // Takes ownership.
    void push_back(flaColor* color) { m_colors.push_back(color); }
    void DeleteAllElements();

    std::size_t size() const { return m_colors.size(); }
    bool empty() const { return m_colors.empty(); }
    // Not range checked; the index must be below size().
    flaColor* operator[](std::size_t index) const { return m_colors[index]; }
    std::vector<flaColor*>::const_iterator begin() const { return m_colors.begin(); }
    std::vector<flaColor*>::const_iterator end() const { return m_colors.end(); }

private:
    std::vector<flaColor*> m_colors;
};
