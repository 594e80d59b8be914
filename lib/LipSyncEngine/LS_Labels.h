// The label table: every name of the engine is interned once in one of 701
// chains, and the bigram index of a label lives in its cell.
#pragma once

#include <iosfwd>

namespace lipsync {

struct _Node;

struct NameCell
{
    char* name;
    void* aux;                // macro link, always empty
    struct SubNetDef* subnet; // variable definition while parsing
    int bigramIndex;
    NameCell* next;
};
using LabId = NameCell*;

constexpr int kLabelHashSize = 701;
constexpr int kMaxLabelLength = 99;

LabId GetLabId(char const* name, bool create);
LabId NewCell(char const* name);
void InitLabel();
// a-b+c, b+c and a-b all become b.
void TriStrip(char* name);
// Up to the end of the line (consumed), at most 99 characters; false at the
// end of the data.
bool ReadLabel(std::istream& in, char* buf);

} // namespace lipsync
