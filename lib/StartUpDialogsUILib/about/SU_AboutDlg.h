#pragma once
// The about box: a picture, the product name, the build number, and the
// Credits and Close buttons; Credits opens the scrolling credits.

#include <QDialog>

class SU_CreditsPopup;

// "4.0." followed by the build.
QString SU_GetBuildNumber();

class SU_AboutDlg : public QDialog
{
    Q_OBJECT
public:
    // A picture wider than this gets a thin grey frame.
    static constexpr int kUnframedPictureWidth = 499;

    SU_AboutDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags);

    SU_CreditsPopup* GetCreditsPopup() const { return m_credits; }

public Q_SLOTS:
    void credits();

private:
    SU_CreditsPopup* m_credits = nullptr;
};
