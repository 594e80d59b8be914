/*
 * Wires up the start page's sections in a loaded form, fills them, and turns clicks into signals.
 * FinishCreate finds frames by name and leaves a null pointer for a missing list or check box,
 * which later steps test before use. InitializeContents then shares the available lines between
 * the two lists. A click in a list passes through TakePickedEntry into m_picked and out as
 * FileSelected, after which GetSelectedFile hands the entry over once. Create passes a range check
 * before CreateNewProject goes out, and GetNewProjectParams supplies the values.
 */
#include "SU_ProjectWizard.h"

#include "PR_Preferences.h"
#include "RM_Image.h"
#include "RM_ResourcePath.h"
#include "SU_FileListWidget.h"
#include "SU_NewProjectWidget.h"
#include "SU_RecentFiles.h"
#include "SU_Tutorials.h"
#include "SU_WebButtonWidget.h"
#include "UI_DialogController.h"
#include "UI_FileIconProvider.h"
#include "UT_LoadString.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kStartPage = 0;
constexpr int kNewEmptyProject = 4;

UT_String Text(const char* id)
{
    return UT_LoadString(UT_String(id), "Localizable");
}

// Searches the whole tree below root and returns null unless a descendant matches both the name
// and the type, so callers test the result.
template <class Child> Child* Find(QWidget* root, const char* name)
{
    return root->findChild<Child*>(QString::fromUtf8(name));
}
} // namespace

SU_ProjectWizard::SU_ProjectWizard(QWidget* parent) : QWidget(parent)
{
    // Changing a copy of the current palette replaces the Light brush alone and keeps the other
    // roles.
    QPalette look = palette();
    look.setBrush(QPalette::Light, QBrush(RM_LoadImage(UT_String("xrv_projectwizard.png"))));
    setPalette(look);
}

SU_ProjectWizard::~SU_ProjectWizard() = default;

void SU_ProjectWizard::FinishCreate()
{
    m_newProject = SU_NewProjectWidget::LoadInto(Find<QFrame>(this, "m_NewProjectFrame"), true);
    m_recentList = MakeFileList("m_RecentFileFrame");
    m_tutorialList = MakeFileList("m_TutorialFileFrame");
    m_dontShowAgain = Find<QCheckBox>(this, "m_dontShowAgain");
    MakeWebButtons();
    // Any stored value other than 0 ticks the box. The tick is set before stateChanged is
    // connected below, so showing the stored choice does not write it back: a stored 2 stays 2
    // until the user toggles the box.
    if (m_dontShowAgain)
        m_dontShowAgain->setChecked(PR_Preferences::GetInstance().PreferredStartup() != kStartPage);
    SetTitleLooks();
    UI_DialogController::LoadToolTips(this);

    if (m_newProject) {
        connect(m_newProject, &SU_NewProjectWidget::CreateClicked, this,
                &SU_ProjectWizard::OnBtnCreateClicked);
        // Enter in the form takes the same route as the Create button, so both meet the checks in
        // OnBtnCreateClicked.
        connect(m_newProject, &SU_NewProjectWidget::KeyEnterPress, this,
                &SU_ProjectWizard::OnBtnCreateClicked);
    }
    if (m_recentList)
        connect(m_recentList, &SU_FileListWidget::FileSelected, this,
                &SU_ProjectWizard::OnRecentFileSelected);
    if (m_tutorialList)
        connect(m_tutorialList, &SU_FileListWidget::FileSelected, this,
                &SU_ProjectWizard::OnTutorialFileSelected);
    if (m_dontShowAgain)
        connect(m_dontShowAgain, &QCheckBox::stateChanged, this, &SU_ProjectWizard::OnDontShowChkBoxClicked);
}

SU_FileListWidget* SU_ProjectWizard::MakeFileList(const char* frameName)
{
    auto* frame = Find<QFrame>(this, frameName);
    if (!frame)
        return nullptr;
    auto* list = new SU_FileListWidget(frame);
    auto* column = new QVBoxLayout(frame);
    const QMargins margins = column->contentsMargins();
    // The list may be as wide as the frame allows less the layout's side margins: with a frame
    // maximum of 300 and margins of 9, that is 282.
    list->setMaximumWidth(frame->maximumWidth() - margins.left() - margins.right());
    column->addWidget(list, 0, Qt::AlignLeft);
    list->show();
    return list;
}

void SU_ProjectWizard::MakeWebButtons()
{
    auto* frame = Find<QFrame>(this, "m_webFrame");
    if (!frame)
        return;
    // The pointers start null, and deleting null does nothing, so the first call passes through
    // here unchanged. The loop at the end gives all four members new buttons.
    for (SU_WebButtonWidget* old : {m_supportButton, m_eLearningButton, m_siteButton, m_forumButton})
        delete old;
    // Each row holds the address of a member pointer, so one loop can both build the button and
    // store it. The last two columns are string ids that Text looks up, not the shown text or the
    // address itself. Row order is the order on the page.
    const struct
    {
        SU_WebButtonWidget** button;
        const char* normal;
        const char* hover;
        const char* toolTip;
        const char* address;
    } buttons[] = {
        {&m_supportButton, "icons/support_off_icon.png", "icons/support_on_icon.png", "IDS_SUPPORT",
         "IDS_WEB_SUPPORT_URL"},
        {&m_eLearningButton, "icons/elearning_off_icon.png", "icons/elearning_on_icon.png", "IDS_ELEARNING",
         "IDS_WEB_ELEARNING_URL"},
        {&m_siteButton, "icons/App_off_icon.png", "icons/App_on_icon.png", "IDS_APP", "IDS_WEB_XRV_URL"},
        {&m_forumButton, "icons/forum_off_icon.png", "icons/forum_on_icon.png", "IDS_FORUM",
         "IDS_WEB_FORUM_URL"},
    };
    // A widget holds one layout at a time, so the old one has to go before the new row can be
    // installed.
    delete frame->layout();
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& b : buttons) {
        auto* button = new SU_WebButtonWidget(frame);
        button->setObjectName(QString::fromUtf8(b.toolTip));
        button->Initialize(RM_LoadPixmap(UT_String(b.normal)), RM_LoadPixmap(UT_String(b.hover)),
                           Text(b.toolTip), Text(b.address));
        row->addWidget(button);
        *b.button = button;
    }
}

void SU_ProjectWizard::SetTitleLooks()
{
    auto* newProjectGroup = Find<QGroupBox>(this, "m_newProjectGpr");
    if (!newProjectGroup)
        return;
    // Font and palette are copied before any group changes, because the frames further down get
    // these original colours back.
    const QFont font = newProjectGroup->font();
    const QPalette plain = newProjectGroup->palette();
    QPalette titles = plain;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        titles.setColor(group, QPalette::WindowText, QColor(0, 0, 0));
    // Groups come before frames because a palette set on a parent spreads to its children; in the
    // reverse order the black could reach the frames' contents.
    for (const char* name : {"m_newProjectGpr", "m_OpenRecentGpr", "m_OpenTutorialsGpr"}) {
        if (auto* group = Find<QGroupBox>(this, name)) {
            group->setPalette(titles);
            group->setFont(font);
        }
    }
    if (m_dontShowAgain)
        m_dontShowAgain->setPalette(titles);
    // Only the titles turn black: the frames inside keep the plain colours.
    for (const char* name : {"m_TutorialFileFrame", "m_RecentFileFrame", "m_NewProjectFrame"}) {
        if (auto* frame = Find<QFrame>(this, name)) {
            frame->setFont(font);
            frame->setPalette(plain);
        }
    }
}

void SU_ProjectWizard::InitializeContents(SU_RecentFiles const& recent)
{
    // A pick left from an earlier showing must not be handed out after the lists are refilled.
    m_picked.reset();
    // Browsing starts in the user's documents, named but not made at start-up.
    PL_FileSpec browseFolder(UT_String(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));

    std::list<SU_Tutorial> recentEntries;
    UI_FileIconProvider icons;
    for (unsigned long i = 0; i < recent.GetSize(); ++i) {
        const PL_FileSpec file = recent.GetFileSpec(i);
        const QString path = file.GetFilePath().ToQString();
        const QFileInfo info(path);
        // The full path is the target, while the tool tip shows just the file name. An entry with
        // an empty path stays in the list with a null icon, without asking the icon provider.
        recentEntries.emplace_back(file.GetName(false), file.GetFilePath(), UT_String(info.fileName()),
                                   UT_String(), path.isEmpty() ? QPixmap() : icons.pixmap(info));
        // Index 0 is the most recent file, so its location replaces the documents folder as the
        // place to browse from.
        if (i == 0)
            browseFolder = file;
    }

    std::list<SU_Tutorial> tutorials;
    PL_FileSpec tutorialFolder;
    GetTutorialFileList(tutorials, tutorialFolder);

    const int recentCount = static_cast<int>(recentEntries.size());
    const int tutorialCount = static_cast<int>(tutorials.size());
    const int room = (recentCount > 0 && tutorialCount > 0) ? kRoomForBothLists : kRoomForBothLists - 1;
    int recentMax = recentCount;
    int tutorialMax = tutorialCount;
    // Tutorials are capped at 7 and the recent files get what is left. With 12 recent files and 9
    // tutorials, 21 exceeds 15, so 7 tutorials and 8 recent files show; with 5 tutorials, 10
    // recent files fit. With 20 recent files and no tutorials the room is 14, and all of it goes
    // to them.
    if (recentCount + tutorialCount > room) {
        tutorialMax = kMaxTutorialsWhenFull;
        recentMax = room - std::min(tutorialCount, tutorialMax);
    }

    if (m_newProject)
        m_newProject->InitializeContents();
    if (m_recentList)
        m_recentList->InitializeContents(recentEntries, Text("IDS_BROWSE_WITH_DOT"), browseFolder, recentMax);
    if (m_tutorialList)
        m_tutorialList->InitializeContents(tutorials, UT_String(), PL_FileSpec(), tutorialMax);
}

void SU_ProjectWizard::GetNewProjectParams(UT_String& name, int& frameRate, int& width, int& height) const
{
    if (m_newProject) {
        m_newProject->GetNewProjectParams(name, frameRate, width, height);
        return;
    }
    // Without a form the outputs are still set, to values that OnBtnCreateClicked refuses.
    name.clear();
    frameRate = width = height = 0;
}

bool SU_ProjectWizard::GetSelectedFile(SU_Tutorial& entry)
{
    if (!m_picked)
        return false;
    // The entry is copied out and then dropped, so a second call returns false until another line
    // is picked.
    entry = *m_picked;
    m_picked.reset();
    return true;
}

void SU_ProjectWizard::GetTutorialFileList(std::list<SU_Tutorial>& tutorials, PL_FileSpec& folder) const
{
    tutorials.clear();
    folder.IFileSpec(RM_TutorialPath());
    // The file is read anew on each call. The reader is local, so its entries are copied into the
    // list; the copies keep their ids. The loop stays below count(), so tutorial(i) is not null
    // here.
    const SU_Tutorials file(RM_GetResourcePath(UT_String("xrv_tutorials.xml")));
    for (int i = 0; i < file.count(); ++i)
        tutorials.push_back(*file.tutorial(i));
}

void SU_ProjectWizard::OnBtnCreateClicked()
{
    UT_String name;
    int frameRate = 0;
    int width = 0;
    int height = 0;
    GetNewProjectParams(name, frameRate, width, height);
    // Both ends are included: a frame rate of 100 or a width of 2048 passes, while 0, 101 and 2049
    // make the slot return without a signal.
    const auto inRange = [](int value, int top) { return value >= 1 && value <= top; };
    if (name.empty() || !inRange(frameRate, SU_NewProjectWidget::kMaxFrameRate) ||
        !inRange(width, SU_NewProjectWidget::kMaxCameraSize) ||
        !inRange(height, SU_NewProjectWidget::kMaxCameraSize))
        return;
    // Directly connected receivers finish before the next statement, so the preset settings are
    // saved after they have run.
    Q_EMIT CreateNewProject();
    if (m_newProject)
        m_newProject->SavePresetSettings();
}

void SU_ProjectWizard::TakePickedEntry(SU_FileListWidget* list)
{
    m_picked.reset();
    // The entry is stored before the signal goes out, so a receiver can call GetSelectedFile at
    // once. If the list has no selection, m_picked stays empty and nothing is announced.
    auto entry = std::make_unique<SU_Tutorial>();
    if (list && list->GetSelectedFile(*entry)) {
        m_picked = std::move(entry);
        Q_EMIT FileSelected();
    }
}

void SU_ProjectWizard::OnRecentFileSelected()
{
    TakePickedEntry(m_recentList);
}

void SU_ProjectWizard::OnTutorialFileSelected()
{
    TakePickedEntry(m_tutorialList);
}

void SU_ProjectWizard::OnHtmlAnchorClicked(QUrl const& link)
{
    // User name, password, port and trailing slash are dropped before the link goes to the
    // desktop's handler, so a link that names port 8080 opens without it.
    QDesktopServices::openUrl(
        QUrl(link.toString(QUrl::RemoveUserInfo | QUrl::RemovePort | QUrl::StripTrailingSlash)));
}

void SU_ProjectWizard::OnDontShowChkBoxClicked(int state)
{
    // Ticking stores 4 and unticking stores 0, so a different earlier value is not restored by
    // toggling twice. A partly checked state changes nothing.
    if (state == Qt::Checked)
        PR_Preferences::GetInstance().SetPreferredStartup(kNewEmptyProject);
    else if (state == Qt::Unchecked)
        PR_Preferences::GetInstance().SetPreferredStartup(kStartPage);
}
