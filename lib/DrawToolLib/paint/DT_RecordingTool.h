#pragma once
// What the tools that record one drag with a path recorder share: the
// recorder from the press to the release, the drag drawn on the drawing
// view's temporary overlay as it comes, and the information, when strokes
// are hidden, that a stroke just added cannot be seen.

#include "CDrawTool.h"
#include "DT_BezierPathRecorder.h"

#include <memory>

class DT_RecordingTool : public CDrawTool
{
public:
    using CDrawTool::CDrawTool;

    // Passes the points to the recorder and lets it draw its newest part.
    void OnMouseMove(PL_Keyboard::Flags flags, UT_Point const* points, float const* pressures,
                     unsigned count) override;
    void ResetTool() override { m_recorder.reset(); }
    void Draw(CGraphicOps& ops) override {}

    DT_BezierPathRecorder* GetRecorder() const { return m_recorder.get(); }

protected:
    // Replaces any previous recorder and gives it the press point.
    void StartRecording(std::unique_ptr<DT_BezierPathRecorder> recorder, UT_Point const& press);
    // The information message the user can silence, unless strokes are shown.
    void TellIfStrokesHidden() const;
    void InvalidateCanvas() const;

private:
    std::unique_ptr<DT_BezierPathRecorder> m_recorder;
};
