#pragma once
// Receives scanned images and imports each into the next cell of the bitmap
// element at the caller's iterator, all of them one undo step. Images that
// are not 24-bit colour are kept as 24-bit colour. The caller's iterator
// moves on one frame per image imported; it and the scene id must outlive
// the scan. A scan that imports nothing records nothing.

#include "UT_TWAINListener.h"

#include "AS_DopeSheetId.h"
#include "DD_DropMode.h"

class AS_CellIterator;
class CAnimationSetObj;

class DC_TWAINAcquireImageCommandCreator : public UT_TWAINListener
{
public:
    DC_TWAINAcquireImageCommandCreator(CAnimationSetObj* project, bool notify, AS_CellIterator& iterator,
                                       DD_DropMode options, const AS_DopeSheetId& scene);

    void Start() override;
    // Takes the image.
    void AddImage(BM_UncompressedBitmap* image) override;
    void End() override;
    bool Wants8bitGrayScale() const override { return false; }

private:
    CAnimationSetObj* m_project;
    bool m_notify;
    AS_CellIterator& m_iterator;
    DD_DropMode m_options;
    const AS_DopeSheetId& m_scene;
    bool m_imageAdded = false;
    bool m_open = false;
};
