#pragma once
// The dock window of a timeline: it hosts the window it refers to once
// created.

class TL_DockWindowImplementation;
class TL_Window;

class TL_DockWindow
{
public:
    // Takes the implementation.
    explicit TL_DockWindow(TL_DockWindowImplementation* implementation) : m_implementation(implementation) {}
    ~TL_DockWindow();
    TL_DockWindow(TL_DockWindow const&) = delete;
    TL_DockWindow& operator=(TL_DockWindow const&) = delete;

    void SetReference(TL_Window* window) { m_reference = window; }
    TL_Window* GetReference() const { return m_reference; }
    // Places the referred window's widget inside the implementation's.
    void Create();
    TL_DockWindowImplementation* GetImplementation() const { return m_implementation; }

private:
    TL_DockWindowImplementation* m_implementation;
    TL_Window* m_reference = nullptr;
};
