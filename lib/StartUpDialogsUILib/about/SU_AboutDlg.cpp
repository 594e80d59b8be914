/*
 * Builds the about box in its constructor: the widgets are created first, then stacked in a
 * vertical layout that fixes the dialog's size. The build label's text comes from
 * SU_GetBuildNumber, set into a loaded message pattern. Close goes straight to QDialog, while
 * Credits goes to a slot that makes the popup on first use.
 */
#include "SU_AboutDlg.h"

#include "PR_Config.h"
#include "RM_Image.h"
#include "SU_CreditsPopup.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAboutMargin = 14;
constexpr int kAboutGap = 10;
constexpr int kAboutButtonSpacing = 5;
constexpr int kAboutButtonStretch = 5;
const QColor kAboutFrameColour(129, 129, 129);
} // namespace

QString SU_GetBuildNumber()
{
    return QStringLiteral("4.0.") + QStringLiteral("10667");
}

SU_AboutDlg::SU_AboutDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setModal(modal);
    setWindowTitle(UT_LoadString("IDS_ABOUT_XRV").ToQString());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    const QPixmap pixmap = QPixmap::fromImage(RM_LoadImage(UT_String("xrv_about.png")));
    picture->setPixmap(pixmap);
    // A picture 499 pixels wide stays unframed, one of 500 gets the frame. A null pixmap has width
    // 0 and so stays unframed too.
    if (pixmap.width() > kUnframedPictureWidth) {
        picture->setFrameStyle(QFrame::Box | QFrame::Plain);
        picture->setLineWidth(1);
        // A plain box frame is drawn in the WindowText colour, so changing it in the label's own
        // palette colours this frame and leaves the dialog's palette alone.
        QPalette colours = picture->palette();
        colours.setColor(QPalette::WindowText, kAboutFrameColour);
        picture->setPalette(colours);
    } else {
        picture->setAlignment(Qt::AlignVCenter);
    }

    auto* product = new QLabel(
        QStringLiteral("<b>") + config::GetProductName().ToQString() + QStringLiteral("</b>"), this);
    product->setObjectName(QStringLiteral("productLabel"));
    product->setTextFormat(Qt::RichText);
    auto* build = new QLabel(
        UT_FormatMessage(UT_LoadString("IDS_ZQV_ABOUT_BUILD_NUMBER"), UT_String(SU_GetBuildNumber()))
            .ToQString(),
        this);
    build->setObjectName(QStringLiteral("buildLabel"));

    auto* creditsButton = new QPushButton(QStringLiteral("Credits"), this);
    creditsButton->setObjectName(QStringLiteral("creditsButton"));
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFocus();
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(creditsButton, &QPushButton::clicked, this, &SU_AboutDlg::credits);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kAboutMargin, kAboutMargin, kAboutMargin, kAboutMargin);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addSpacing(kAboutGap);
    auto* labels = new QGridLayout();
    labels->setContentsMargins(0, 0, 0, 0);
    labels->addWidget(product, 0, 1, Qt::AlignRight);
    labels->addWidget(build, 1, 1, Qt::AlignRight);
    layout->addLayout(labels);
    layout->addSpacing(kAboutGap);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(kAboutButtonSpacing);
    buttons->addStretch(kAboutButtonStretch);
    buttons->addWidget(creditsButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint and can't be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SU_AboutDlg::credits()
{
    // The dialog owns the popup and reuses it on later clicks; Popup() rewinds it each time. Until
    // the first click GetCreditsPopup() returns null.
    if (!m_credits)
        m_credits = new SU_CreditsPopup(this);
    m_credits->Popup();
}
