/*
 * Declares a panel that keeps, for each of its six fields, an edit, the last accepted value and an
 * unset flag, in arrays indexed by the field enum. The public slots bind a field to the shared
 * ReturnPressed and LostFocus handlers, and both reach the user's listeners through Commit.
 */
#pragma once
// The numeric fields of the selected key point: frame, value, and the
// distance and angle of its left and right handles. They only report what
// the user commits; the controller sets them back.

#include "UI_MultipleDirectionWidgetInterface.h"

#include <array>

class GUT_LineEdit;
class QLabel;
class QLayout;

class CValuesDlg : public UI_MultipleDirectionWidgetInterface
{
    Q_OBJECT
public:
    // The numbers are array indexes and must run from 0 to kFieldCount - 1 without gaps.
    enum enFields_t { kFrame = 0, kValue = 1, kDist1 = 2, kAngle1 = 3, kDist2 = 4, kAngle2 = 5 };
    static constexpr int kFieldCount = 6;

    explicit CValuesDlg(QWidget* parent);
    ~CValuesDlg() override;

    void SetField(enFields_t field, double value, bool unset);
    double GetField(enFields_t field) const;
    GUT_LineEdit* GetLineEdit(enFields_t field) const;
    void EnableField(enFields_t field, bool enable);
    void EnableBezierFields(bool enable);
    void UpdateLayout() override;

Q_SIGNALS:
    // Emitted by Commit only, not by SetField.
    void ValuesChanged(CValuesDlg::enFields_t field, double value);

public Q_SLOTS:
    void OnFrameReturnPressed() { ReturnPressed(kFrame); }
    void OnValueReturnPressed() { ReturnPressed(kValue); }
    void OnDist1ReturnPressed() { ReturnPressed(kDist1); }
    void OnAngle1ReturnPressed() { ReturnPressed(kAngle1); }
    void OnDist2ReturnPressed() { ReturnPressed(kDist2); }
    void OnAngle2ReturnPressed() { ReturnPressed(kAngle2); }
    void OnFrameLostFocus() { LostFocus(kFrame); }
    void OnValueLostFocus() { LostFocus(kValue); }
    void OnDist1LostFocus() { LostFocus(kDist1); }
    void OnAngle1LostFocus() { LostFocus(kAngle1); }
    void OnDist2LostFocus() { LostFocus(kDist2); }
    void OnAngle2LostFocus() { LostFocus(kAngle2); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Commit(enFields_t field);
    void ReturnPressed(enFields_t field);
    void LostFocus(enFields_t field);
    // Guards the public accessors; Commit, ReturnPressed and LostFocus index without it and expect
    // a valid field.
    static bool IsField(int field) { return field >= 0 && field < kFieldCount; }

    QWidget* m_parent;
    // What Escape restores and what a focus loss compares the text with.
    std::array<double, kFieldCount> m_values{};
    std::array<bool, kFieldCount> m_unset{};
    std::array<GUT_LineEdit*, kFieldCount> m_edits{};
    QLabel* m_title;
    QLabel* m_frameIcon;
    QLabel* m_valueIcon;
    QLabel* m_leftTitle;
    QLabel* m_rightTitle;
    QLabel* m_leftDistIcon;
    QLabel* m_rightDistIcon;
    QLabel* m_leftAngleIcon;
    QLabel* m_rightAngleIcon;
    // The current top-level layout, replaced on each UpdateLayout.
    QLayout* m_layout = nullptr;
};
