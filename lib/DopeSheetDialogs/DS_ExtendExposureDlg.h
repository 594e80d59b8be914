#pragma once
// Asks the frame an exposure is extended to; OK refuses any frame that is
// not after the exposure's own.

#include "UI_DialogController.h"

class QSpinBox;

class DS_ExtendExposureDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_ExtendExposureDlg.ui";

    DS_ExtendExposureDlg(int frame, QWidget* parent);

    // Also selects the field for typing.
    void SetFrame(int frame);
    int GetFrame() const;

protected Q_SLOTS:
    void Accept() override;

private:
    QSpinBox* m_frame = nullptr;
    int m_smallest;
};
