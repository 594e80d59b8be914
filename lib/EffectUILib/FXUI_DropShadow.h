#pragma once
// The property panel of a drop-shadow element: the projection's axes and
// origin, the opacity, the colour and whether the elements themselves are
// hidden, each changed by one undoable command; reset returns the projection
// to its defaults. The shadow has no keys, so the frame does not matter.

#include "GUT_Coordinate.h"
#include "GUT_Number.h"
#include "GUT_PropertyPanel.h"

#include <QColor>

class AS_EffectLevel;
class FX_DropShadow;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class UI_ColorLabel;

class FXUI_DropShadow : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    static constexpr double kAxisBound = 9999.0;

    FXUI_DropShadow(QWidget* parent, const char* name);

    void FinishCreate() override;
    void Refresh() override;
    void OnEditLostFocus() override;
    void SetWorkingDoc(GUT_Document*) override {}

    void UpdateFieldUnits();
    void UpdateData(bool fromControls);
    void SetAlpha(int alpha);
    bool IsDataChanged(const char* editName);

public Q_SLOTS:
    void OnSliderChange(int position);
    void OnSliderPressed();
    void OnSliderMoved(int position);
    void OnSliderReleased();
    void OnHideElementsStateChanged(int state);
    void OnColorChanged(QColor colour);
    void OnReset();

private:
    FX_DropShadow* Effect() const;

    AS_EffectLevel* m_element = nullptr;
    GUT_Number m_xAxisY, m_xAxisX, m_yAxisY, m_yAxisX;
    GUT_Coordinate m_originY, m_originX;
    GUT_Number m_alpha;
    QLineEdit* m_xAxisXEdit = nullptr;
    QLineEdit* m_xAxisYEdit = nullptr;
    QLineEdit* m_yAxisXEdit = nullptr;
    QLineEdit* m_yAxisYEdit = nullptr;
    QLineEdit* m_originXEdit = nullptr;
    QLineEdit* m_originYEdit = nullptr;
    QLineEdit* m_alphaEdit = nullptr;
    QSlider* m_alphaSlider = nullptr;
    QCheckBox* m_hideElements = nullptr;
    UI_ColorLabel* m_colorLabel = nullptr;
    QPushButton* m_reset = nullptr;
    // Outside 0 to 255 so that the first refresh sets the slider.
    int m_shownAlpha = -1;
    bool m_sliderPressed = false;
};
