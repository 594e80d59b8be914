#pragma once
// Numbered files of one sequence ("walk0001.png", "walk0002.png"): the open
// dialog gathers the files it returns by base name and sorts each group by
// number.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <vector>

class UT_FileList
{
public:
    UT_FileList(const UT_String& base, const PL_FileSpec& first);

    const UT_String& GetBase() const { return m_base; }
    void Add(const PL_FileSpec& file) { m_files.push_back(file); }
    // The files in the order of their numbers.
    std::vector<PL_FileSpec> Vectorize() const;

private:
    UT_String m_base;
    std::vector<PL_FileSpec> m_files;
};

// The base name and the trailing number text of a file's stem:
// "/a/b/walk0012.png" gives "walk" and "0012". A name without extension
// gives both empty.
void ExtractParts(const PL_FileSpec& file, UT_String& base, UT_String& number);
// Orders files by their number (no number counts as 0).
bool FileLess(const PL_FileSpec& a, const PL_FileSpec& b);
