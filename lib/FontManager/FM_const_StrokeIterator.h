#pragma once
// A position in a glyph outline: records of a type (0 move, 1 line, 2 conic,
// 3 cubic) followed by their points, x before y, in 1/64 point with y up.

#include <cstdint>

class FM_const_StrokeIterator
{
public:
    enum StrokeType { Undecoded = -1, Move = 0, Line = 1, Conic = 2, Cubic = 3 };

    FM_const_StrokeIterator() = default;
    // end bounds the walk, so that a damaged record cannot lead past the outline.
    FM_const_StrokeIterator(std::int32_t const* record, std::int32_t const* end)
        : m_record(record), m_end(end)
    {
    }

    std::int32_t const* record() const { return m_record; }
    // Decodes the record under the position; Undecoded at the end or for a bad type.
    int decode();
    int type() const { return m_type; }
    std::int32_t coordinate(int i) const { return m_coords[i]; }
    int pointCount() const;
    // To the next record; a bad type ends the walk.
    FM_const_StrokeIterator& operator++();

    bool operator==(FM_const_StrokeIterator const& o) const { return m_record == o.m_record; }
    bool operator!=(FM_const_StrokeIterator const& o) const { return m_record != o.m_record; }

    // Integers a record of this type takes, type included; 0 for a bad type.
    static int recordLength(std::int32_t type);

private:
    std::int32_t const* m_record = nullptr;
    std::int32_t const* m_end = nullptr;
    int m_type = Undecoded;
    std::int32_t m_coords[6] = {};
};
