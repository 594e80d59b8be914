#pragma once
// The start page, shown while no project is open: a new-project form with
// its own Create button, the recent projects with a browse line, the
// tutorials, four buttons to the maker's web site and a box that chooses
// whether the page shows at the next start. It opens nothing itself: it
// announces a picked entry or a request for a new project.

#include "PL_FileSpec.h"
#include "SU_Tutorial.h"
#include "UT_String.h"

#include <QWidget>

#include <list>
#include <memory>

class QCheckBox;
class QUrl;
class SU_FileListWidget;
class SU_NewProjectWidget;
class SU_RecentFiles;
class SU_WebButtonWidget;

class SU_ProjectWizard : public QWidget
{
    Q_OBJECT
public:
    // Lines the two lists share when both have entries; one less when one of
    // them shows its empty-list line instead.
    static constexpr int kRoomForBothLists = 15;
    static constexpr int kMaxTutorialsWhenFull = 7;

    explicit SU_ProjectWizard(QWidget* parent);
    ~SU_ProjectWizard() override;

    // Builds the sections and connections, once, after the form is loaded.
    void FinishCreate();
    // Fills the page; each time it is shown.
    void InitializeContents(SU_RecentFiles const& recent);
    void GetNewProjectParams(UT_String& name, int& frameRate, int& width, int& height) const;
    // Hands over the picked entry; false when none is picked.
    bool GetSelectedFile(SU_Tutorial& entry);
    void GetTutorialFileList(std::list<SU_Tutorial>& tutorials, PL_FileSpec& folder) const;

    SU_NewProjectWidget* GetNewProjectWidget() const { return m_newProject; }
    SU_FileListWidget* GetRecentList() const { return m_recentList; }
    SU_FileListWidget* GetTutorialList() const { return m_tutorialList; }

Q_SIGNALS:
    void FileSelected();
    void CreateNewProject();

public Q_SLOTS:
    void OnBtnCreateClicked();
    void OnRecentFileSelected();
    void OnTutorialFileSelected();
    void OnHtmlAnchorClicked(QUrl const& link);
    void OnDontShowChkBoxClicked(int state);

private:
    SU_FileListWidget* MakeFileList(const char* frameName);
    void MakeWebButtons();
    void SetTitleLooks();
    void TakePickedEntry(SU_FileListWidget* list);

    SU_NewProjectWidget* m_newProject = nullptr;
    SU_FileListWidget* m_recentList = nullptr;
    SU_FileListWidget* m_tutorialList = nullptr;
    std::unique_ptr<SU_Tutorial> m_picked;
    QCheckBox* m_dontShowAgain = nullptr;
    SU_WebButtonWidget* m_supportButton = nullptr;
    SU_WebButtonWidget* m_forumButton = nullptr;
    SU_WebButtonWidget* m_siteButton = nullptr;
    SU_WebButtonWidget* m_eLearningButton = nullptr;
};
