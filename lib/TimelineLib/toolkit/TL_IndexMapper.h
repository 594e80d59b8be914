#pragma once
// Maps the cells a control shows to the frames they stand for.

class TL_IndexMapper
{
public:
    virtual ~TL_IndexMapper() = default;
    virtual int GetMappedIndex(int frame) const = 0;
    virtual int GetMappedIndexCeil(int frame) const = 0;
    virtual int GetReverseMappedIndex(int cell) const = 0;
    virtual int GetMappedFrame(int cell) const = 0;
};
