#pragma once
// A bound on the halvings of all the curve queries made while it is open, on
// this thread. A path's crossing search asks one curve query per pair of
// segments whose boxes meet; each query keeps its own budget, but never gets
// more than what is left here. Segments piled on one another otherwise cost
// a full budget per pair, so that the search grew with the square of the
// path. Nested allowances share the outermost one.

#include <cstdint>

class GR_SplitAllowance
{
public:
    // As many halvings as the given number of curves would get, each queried
    // alone.
    explicit GR_SplitAllowance(std::uint64_t curves);
    ~GR_SplitAllowance();
    GR_SplitAllowance(GR_SplitAllowance const&) = delete;
    GR_SplitAllowance& operator=(GR_SplitAllowance const&) = delete;

    // Halvings left to the queries of the open allowance (none open: the
    // largest number).
    static std::uint64_t Left();
};
