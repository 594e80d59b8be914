#pragma once
// A small zoom slider: a 48-pixel track from 5 pixels in, whose position gives
// a value between step values, continuously or snapped to the steps.

#include "TL_VisualControl.h"

#include <vector>

class TL_ScaleFactorSelector : public TL_GenericVisualControl
{
public:
    static constexpr int kTrackStart = 5;
    static constexpr int kTrackLength = 48;
    static constexpr int kIncrement = 4;

    explicit TL_ScaleFactorSelector(TL_VisualControl* parent);

    TL_VisualControl* OnLeftButtonDown(int x, int y, Flags flags) override;
    void OnMouseMove(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnLeftButtonUp(int x, int y, Flags flags, TL_VisualControl* capture) override;
    void OnMouseWheel(int x, int y, int delta, int orientation, Flags flags) override;
    void Draw(TL_GraphicToolbox* toolbox, int originX, int originY, int left, int top, int width,
              int height) override;

    // Without refresh or notification.
    void SetCurrentValue(int value) { m_value = value; }
    int GetCurrentValue() const { return m_value; }
    void SetContinuousMode(bool continuous) { m_continuous = continuous; }
    bool IsContinuousMode() const { return m_continuous; }
    void SetNumberOfSteps(int steps) { m_steps = steps < 2 ? 1 : steps; }
    int GetNumberOfSteps() const { return m_steps; }
    // Set in order from index 0; index 0 starts the list again.
    void SetStepValue(int index, int value);
    int GetSteppedCurrentValue() const;
    void IncrementPosition();
    void DecrementPosition();
    // p along the track, 0 ... 48.
    bool SetNewVisualPos(int p);

private:
    // A step missing from the list reads as the nearest one held, or 0.
    int Step(int index) const;
    void Changed();

    int m_value = 0;
    bool m_continuous = true;
    int m_steps = 2;
    std::vector<int> m_stepValues{5, 48};
};
