#pragma once
// The 22-pixel ruler at the top of the sound editor's views: frames over the
// clip view, where it also shows the model's playback range and lets the
// user drag its two markers, or seconds over the selected clip's view.

#include "SE_View.h"

class SE_SoundLevelDlgData;

class SE_Ruler : public SE_View
{
public:
    static constexpr int kHeight = 22;
    static constexpr int kId = ('R' << 24) | ('u' << 16) | ('l' << 8) | 'r';

    // The model is null for a ruler that shows no range.
    explicit SE_Ruler(SE_SoundLevelDlgData* model);

    void SetRulerData(float origin, float maximum, float pixelsPerUnit, float valuePerUnit, int decimals);
    int GetValuePosition(float value) const;
    float CalcValue(int x) const;
    void EnableRange(bool on);
    bool RangeShown() const { return m_rangeShown; }
    int GetDragMode() const { return m_dragMode; }
    void CalcRulerDivision(float& pixelStep, float& valueStep, long& majorEvery) const;
    void DrawBackground(PL_DeviceContext& dc, const UT_Size& size);
    void DrawRangeBar(PL_DeviceContext& dc, const UT_Size& size);
    void DrawRangeDiamonds(PL_DeviceContext& dc, const UT_Size& size);

    void OnCreateInit() override;
    void OnDraw(PL_DeviceContext& dc) override;
    void OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnPulse() override;

private:
    SE_SoundLevelDlgData* m_model;
    float m_origin = 0.0f;
    float m_maximum = 0.0f;
    float m_pixelsPerUnit = 0.0f;
    float m_valuePerUnit = 0.0f;
    int m_decimals = 0;
    bool m_rangeShown = false;
    int m_dragMode = 0;
    int m_lastValue = 0;
};
