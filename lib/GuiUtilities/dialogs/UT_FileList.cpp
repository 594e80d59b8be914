/*
 * Splits file names into a base and a trailing number and orders the files of one sequence by that
 * number, so "walk2.png" precedes "walk10.png".
 */
#include "UT_FileList.h"

#include <algorithm>

UT_FileList::UT_FileList(const UT_String& base, const PL_FileSpec& first) : m_base(base)
{
    m_files.push_back(first);
}

std::vector<PL_FileSpec> UT_FileList::Vectorize() const
{
    std::vector<PL_FileSpec> files = m_files;
    // The sort is stable: files with equal numbers, such as "walk1" and "walk01", keep the order
    // in which they were added.
    std::stable_sort(files.begin(), files.end(), FileLess);
    return files;
}

void ExtractParts(const PL_FileSpec& file, UT_String& base, UT_String& number)
{
    const UT_String& path = file.GetFilePath();
    UT_String stem;
    const std::size_t dot = path.rfind(u'.');
    if (dot != UT_String::npos && dot > 0)
        stem = path.substr(0, dot);
    const std::size_t slash = stem.rfind(u'/');
    if (slash != UT_String::npos && slash > 0)
        stem = stem.substr(slash + 1);
    std::size_t digits = stem.size();
    while (digits > 0 && stem[digits - 1] >= u'0' && stem[digits - 1] <= u'9')
        --digits;
    // A stem of digits only, such as "0012", becomes the base as a whole; with no number it sorts
    // as 0.
    if (digits == 0) {
        base = stem;
        number.clear();
        return;
    }
    base = stem.substr(0, digits);
    number = stem.substr(digits);
}

namespace {
int NumberOf(const PL_FileSpec& file)
{
    UT_String base, number;
    ExtractParts(file, base, number);
    return number.empty() ? 0 : UT_W2Int(number);
}
} // namespace

bool FileLess(const PL_FileSpec& a, const PL_FileSpec& b)
{
    return NumberOf(a) < NumberOf(b);
}
