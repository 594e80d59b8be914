#pragma once
// The frame and value of the selected point of one axis of a 3D path.

#include "UI_MultipleDirectionWidgetInterface.h"

class GUT_LineEdit;

class C1DValuesDlg : public UI_MultipleDirectionWidgetInterface
{
    Q_OBJECT
public:
    enum enFields_t { kFrame = 0, kValue = 1 };
    static constexpr int _iDecimals = 4;

    explicit C1DValuesDlg(QWidget* parent);
    ~C1DValuesDlg() override;

    void SetField(enFields_t field, double value, bool blank);
    double GetField(enFields_t field) const;
    void EnableField(enFields_t field, bool enable);
    GUT_LineEdit* GetLineEdit(enFields_t field) const;
    // The layout does not change with the direction.
    void UpdateLayout() override {}

Q_SIGNALS:
    void ValuesChanged(C1DValuesDlg::enFields_t field, double value);

public Q_SLOTS:
    void OnFrameReturnPressed();
    void OnValueReturnPressed();
    void OnFrameLostFocus();
    void OnValueLostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GUT_LineEdit* m_frame;
    GUT_LineEdit* m_value;
    double m_lastFrame = 0.0;
    bool m_frameBlank = false;
    double m_lastValue = 0.0;
    bool m_valueBlank = false;
};
