#pragma once
// Asks for the frame (as the user counts frames, from 1) and the kind of a
// new motion-path point: 0 a control point, 1 a key frame. The caller runs
// it with Exec, then reads both and checks the frame's range itself.

#include "UI_DialogController.h"

class QComboBox;
class QLineEdit;
class QWidget;

class AddControlPointDlg : public UI_DialogController
{
    Q_OBJECT
public:
    AddControlPointDlg(QWidget* parent, double frame);

    double GetFrame() const { return m_frame; }
    int GetType() const { return m_type; }

    QLineEdit* GetFrameField() const { return m_frameField; }
    QComboBox* GetTypeBox() const { return m_typeBox; }

protected Q_SLOTS:
    void Accept() override;

private:
    QLineEdit* m_frameField = nullptr;
    QComboBox* m_typeBox = nullptr;
    double m_frame;
    int m_type = 0;
};
