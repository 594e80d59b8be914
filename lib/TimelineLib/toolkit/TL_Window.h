#pragma once
// The two roots of the toolkit's window pairs: a portable window, which
// carries the logic, owns the platform implementation that carries the
// native widget and reaches the platform only through it.

#include <memory>

class TL_WindowImplementation
{
public:
    TL_WindowImplementation() = default;
    virtual ~TL_WindowImplementation() = default;
    TL_WindowImplementation(const TL_WindowImplementation&) = delete;
    TL_WindowImplementation& operator=(const TL_WindowImplementation&) = delete;

    virtual void CreateNativeWindow() {}
    // The platform widget (a QWidget), null when there is none.
    virtual void* GetNativeWindow() { return nullptr; }
    virtual void SetParentNativeWindow(void*) {}
};

class TL_Window
{
public:
    TL_Window() = default;
    // Takes the implementation.
    explicit TL_Window(TL_WindowImplementation* implementation) : m_implementation(implementation) {}
    virtual ~TL_Window() = default;
    TL_Window(const TL_Window&) = delete;
    TL_Window& operator=(const TL_Window&) = delete;

    // Takes the new implementation; the previous one goes unless it is the same.
    virtual void SetImplementation(TL_WindowImplementation* implementation)
    {
        if (implementation != m_implementation.get())
            m_implementation.reset(implementation);
    }
    TL_WindowImplementation* GetImplementation() { return m_implementation.get(); }
    // Has the implementation create its native window (and those below it).
    void Create()
    {
        if (m_implementation)
            m_implementation->CreateNativeWindow();
    }

private:
    std::unique_ptr<TL_WindowImplementation> m_implementation;
};
