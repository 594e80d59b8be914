/*
 * Builds the help window around a text browser and steers its navigation. Links do not load by
 * themselves: they go through FollowLink, which either changes the browser's source or hands the
 * address to the desktop. The browser's own history drives the Back and Forward buttons.
 */
#include "XRV_HelpWindow.h"

#include "RM_IconSet.h"
#include "UT_LoadString.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* HelpNavigationButton(QWidget* parent, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(RM_LoadFadeWhiteIconSet(UT_String(icon)));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

XRV_HelpWindow::XRV_HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(UT_LoadString("IDS_HELP_WINDOW_TITLE").ToQString());
    // Closing just hides the window, so its page and history are still there at the next ShowPage.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_browser = new QTextBrowser(this);
    // The browser still emits anchorClicked, but leaves loading to FollowLink.
    m_browser->setOpenLinks(false);
    m_back = HelpNavigationButton(this, "icons/actions/go-previous.svg", tr("Back"));
    m_forward = HelpNavigationButton(this, "icons/actions/go-next.svg", tr("Forward"));
    m_home = HelpNavigationButton(this, "icons/actions/help-contents.svg", tr("Contents"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_home);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_home, &QToolButton::clicked, this, [this] { ShowPage(m_homePage); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &XRV_HelpWindow::FollowLink);
    resize(760, 640);
}

void XRV_HelpWindow::ShowPage(const QUrl& page)
{
    // The first page shown becomes the target of the Contents button; later pages do not replace
    // it.
    if (m_homePage.isEmpty())
        m_homePage = page;
    m_browser->setSource(page);
    show();
    raise();
    activateWindow();
}

QUrl XRV_HelpWindow::CurrentPage() const
{
    return m_browser->source();
}

void XRV_HelpWindow::FollowLink(const QUrl& link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile())
        m_browser->setSource(target);
    else
        QDesktopServices::openUrl(target);
}
