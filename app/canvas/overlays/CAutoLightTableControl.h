#pragma once
// The automatic light table of an editor view: the scene's other elements
// at the current frame, washed out behind the drawing being edited. During
// interactive playback it draws the other elements of the selection
// unwashed, whether the light table is on or not. It never draws the
// current element itself.

class CCanvas;
class CGraphicOps;

class CAutoLightTableControl
{
public:
    CAutoLightTableControl() = default;
    virtual ~CAutoLightTableControl() = default;
    CAutoLightTableControl(CAutoLightTableControl const&) = delete;
    CAutoLightTableControl& operator=(CAutoLightTableControl const&) = delete;

    // Not owned; drawing does not use it.
    void SetCanvas(CCanvas* canvas) { m_canvas = canvas; }
    CCanvas* GetCanvas() const { return m_canvas; }

    void Draw(CGraphicOps& ops);

private:
    CCanvas* m_canvas = nullptr; // not owned
};
