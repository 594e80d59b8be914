#pragma once
// What a scanner driver hands its images to: Start, one AddImage per image
// scanned (the listener takes it), End.

class BM_UncompressedBitmap;

class UT_TWAINListener
{
public:
    virtual ~UT_TWAINListener() = default;

    virtual void Start() = 0;
    virtual void AddImage(BM_UncompressedBitmap* image) = 0;
    virtual void End() = 0;
    // Whether gray images are wanted in 8 bits rather than as colour.
    virtual bool Wants8bitGrayScale() const { return false; }
};
