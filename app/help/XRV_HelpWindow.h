#pragma once
// The program's own help: the pages shipped in the resources, shown in a
// window of the program (so they open wherever the program runs, with or
// without a web browser). Links between the pages stay in the window; links
// to other places go to the desktop.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class XRV_HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit XRV_HelpWindow(QWidget* parent = nullptr);

    // Shows the page (a local file) and brings the window forward.
    void ShowPage(const QUrl& page);
    QUrl CurrentPage() const;
    QTextBrowser* Browser() const { return m_browser; }

private:
    void FollowLink(const QUrl& link);

    QTextBrowser* m_browser;
    QToolButton* m_back;
    QToolButton* m_forward;
    QToolButton* m_home;
    QUrl m_homePage;
};
