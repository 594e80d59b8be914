#pragma once
// A predefined image of the timeline, made by the platform side of a window.

#include <memory>

class TL_BitmapImplementation
{
public:
    // The ids of the predefined images.
    using Predefined = int;

    virtual ~TL_BitmapImplementation() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
};

class TL_Bitmap
{
public:
    TL_Bitmap() = default;
    // Takes the implementation.
    explicit TL_Bitmap(TL_BitmapImplementation* implementation) : m_implementation(implementation) {}
    virtual ~TL_Bitmap() = default;
    TL_Bitmap(const TL_Bitmap&) = delete;
    TL_Bitmap& operator=(const TL_Bitmap&) = delete;

    virtual TL_BitmapImplementation* GetImplementation() const { return m_implementation.get(); }
    // Takes it, deleting the previous one.
    virtual void SetImplementation(TL_BitmapImplementation* implementation)
    {
        if (implementation != m_implementation.get())
            m_implementation.reset(implementation);
    }
    int GetWidth() const { return m_implementation ? m_implementation->GetWidth() : 0; }
    int GetHeight() const { return m_implementation ? m_implementation->GetHeight() : 0; }

private:
    std::unique_ptr<TL_BitmapImplementation> m_implementation;
};
