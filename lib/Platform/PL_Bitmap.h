#pragma once
// A shared handle on a toolkit pixmap. Copies share one part; the part (and
// the pixmap, when the part owns it) goes with the last handle.

#include "UT_ShareBase.h"
#include "UT_SharedPtr.h"

class QPixmap;

class PL_Bitmap
{
public:
    // The display's depth is always used; the value is kept for callers.
    enum Depth { kDisplayDepth = 0, kDepth1 = 1, kDepth8 = 8, kDepth32 = 32 };

    class Shared : public UT_ShareBase
    {
    public:
        Shared(QPixmap* pixmap, bool ownsPixmap);
        ~Shared() override;
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

        QPixmap* GetPixmap() const { return m_pixmap; }
        int GetDepth() const { return m_depth; }
        bool OwnsPixmap() const { return m_ownsPixmap; }

    private:
        bool m_ownsPixmap;
        int m_depth;
        QPixmap* m_pixmap;
    };

    // Larger sides are refused: nothing can draw past the device limits, and
    // the pixmap would be a huge allocation.
    static constexpr unsigned kMaxSide = 32768;

    PL_Bitmap() = default;
    PL_Bitmap(QPixmap* pixmap, bool ownsPixmap);

    // A new owned pixmap of the display's depth; null when a side is 0 or too large.
    static PL_Bitmap CreateDisplayBitmap(unsigned width, unsigned height, Depth depth);

    QPixmap* GetQPixmap() const;
    bool IsValid() const { return GetQPixmap() != nullptr; }
    const Shared* GetShared() const { return m_shared.get(); }

private:
    UT_SharedPtr<Shared> m_shared;
};
