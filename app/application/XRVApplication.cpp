/*
 * Starts the program, connects its parts and takes them down again. The constructor first offers a
 * named project to a running copy; if none takes it, it loads the preferences, installs the links
 * through which other modules reach the application, builds the window and layout, chooses the
 * canvas back end and queues the start action. Many of these steps read what an earlier one set
 * up, so their order matters. When the last window closes, the program either returns to the start
 * page or quits, and the destructor stores the settings before it deletes the parts.
 */
#include "XRVApplication.h"

#include "BM_System.h"
#include "CScrollDrawView.h"
#include "CUI_ColorPickerCtrl.h"
#include "CUI_WidgetClasses.h"
#include "DS_ElementInfoTabDlg.h"
#include "DS_StartUpLinks.h"
#include "FL_FlashImport.h"
#include "FUI_FontTabDlg.h"
#include "FXUI_WidgetClasses.h"
#include "GUT_NullTarget.h"
#include "GUT_ProgressWnd.h"
#include "IXRVLayoutManager.h"
#include "PR_Preferences.h"
#include "QT_Init.h"
#include "RM_Image.h"
#include "RM_ResourcePath.h"
#include "SUI_WidgetClasses.h"
#include "SU_LoadForm.h"
#include "SU_ProjectWizard.h"
#include "TB_TemplateLibrary.h"
#include "UI_StyleSheetEditor.h"
#include "UI_WidgetFactory.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_TimeUnits.h"
#include "UserSettings.h"
#include "VS_CanvasBackEnds.h"
#include "VS_Framework.h"
#include "XRVCanvasGL.h"
#include "XRVDocument.h"
#include "XRVEditorEnvironment.h"
#include "XRVInstanceChannel.h"
#include "XRVLayoutManagerMacImpl.h"
#include "XRVMacMenuTranslator.h"
#include "XRVMainWindow.h"
#include "XRV_HelpWindow.h"
#include "XRV_RecentFileList.h"

#include <QBitmap>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
constexpr unsigned kRecentFilesKept = 10;

// Returns the string id of the message to show, or null when everything is present. BM_System is
// initialised only after the two checks before it have passed.
const char* CheckMediaLibraries()
{
    if (QT_Init::InitQTML() != 0)
        return "ID_QUICKTIME_NOT_INSTALLED";
    if (!QT_Init::CheckForImageCompresionMgr() || !BM_System::Initialize())
        return "ID_QUICKTIME_NOT_FULL";
    return nullptr;
}

// A project named on the command line: its project file, or the one inside
// a project folder.
PL_FileSpec ProjectFileOfArgument(const QString& argument)
{
    // Made absolute against this process's current directory, since the path may be handed to a
    // running copy that has a different one.
    const QString absolute = QDir::current().absoluteFilePath(argument);
    PL_FileSpec file{UT_String(QDir::cleanPath(absolute).toStdString())};
    if (file.IsFolder()) {
        PL_FileSpec inside(file);
        // The file inside is expected to carry the folder's name: Film becomes Film/Film.qzp. If
        // the name cannot be added, the folder itself is returned.
        if (inside.Add(file.GetName(false) + ".qzp") == 0)
            return inside;
    }
    return file;
}
} // namespace

// Returns a reference to the stored function, so another check can be put in its place; that has
// to happen before the constructor calls it.
XRVApplication::MediaCheck& XRVApplication::MediaCheckForStartUp()
{
    static MediaCheck check = CheckMediaLibraries;
    return check;
}

// Can be changed through the reference, but only before construction has an effect, because the
// constructor makes its channel from the value at that time.
QString& XRVApplication::InstanceChannelName()
{
    static QString name = XRVInstanceChannel::DefaultName();
    return name;
}

const std::vector<const char*>& XRVApplication::MenuNames()
{
    static const std::vector<const char*> names = {"File",    "Edit",  "View",   "Play",
                                                   "Element", "Tools", "Window", "Help"};
    return names;
}

// Null when there is no application object yet or when it is of another class.
XRVApplication* XRVApplication::Instance()
{
    return qobject_cast<XRVApplication*>(QCoreApplication::instance());
}

XRVApplication::XRVApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    UI_WidgetFactory::AddWidgetFactory();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const QString& first = arguments.at(1);
        m_layoutArgument = first == QLatin1String("layout");
        m_styleArgument = first == QLatin1String("style");
        // The desktop opens a project by naming it on the command line.
        if (!m_layoutArgument && !m_styleArgument)
            m_fileToOpen = ProjectFileOfArgument(first);
    }
    m_instanceChannel = std::make_unique<XRVInstanceChannel>(InstanceChannelName());
    // A start without a valid project path skips the handover and carries on as a copy of its own.
    if (m_fileToOpen.IsValid() &&
        m_instanceChannel->HandToRunningCopy(m_fileToOpen.GetFilePath().ToQString())) {
        // The destructor tests this flag: preferences, windows and recent files have not been set
        // up at this point, and storing them would write values that were never loaded.
        m_handedOver = true;
        return;
    }
    m_instanceChannel->Listen();
    connect(m_instanceChannel.get(), &XRVInstanceChannel::PathReceived, this,
            [this](const QString& path) { DoOpenDocument(ProjectFileOfArgument(path)); });

    // Sets m_language, which decides whether the menu translator is installed.
    ReadLocalisations();
    if (m_language != "English")
        installTranslator(new XRVMacMenuTranslator(this));
    processEvents();

    // The program's own icon on every window (the desktop entry names it too).
    if (const UT_String icon = RM_GetResourcePath(UT_String("icons/celvane.svg")); !icon.empty())
        setWindowIcon(QIcon(icon.ToQString()));

    std::unique_ptr<QSplashScreen> splash;
    const QPixmap splashPicture = QPixmap::fromImage(RM_LoadImage(UT_String("xrv_splash.png")));
    if (!splashPicture.isNull()) {
        splash = std::make_unique<QSplashScreen>(splashPicture);
        if (!splashPicture.mask().isNull())
            splash->setMask(splashPicture.mask());
        splash->show();
    }

    if (const char* missing = MediaCheckForStartUp()()) {
        UT_MessageBox(UT_MessageHandler::Error, UT_String(), UT_LoadString(UT_String(missing), nullptr),
                      UT_String(), UT_String(), UT_String());
        // Leaving the constructor by an exception means that ~XRVApplication does not run, so no
        // preferences are stored. Whoever creates the application has to catch it.
        throw std::runtime_error("no quicktime");
    }

    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // Has to come before the steps that read preferences: the layout mode, the renderer type, the
    // time unit, the start action and the style sheet.
    prefs.LoadAllPreferences();
    prefs.SetEditLayoutMode(m_layoutArgument);
    SU_RegisterWidgetClasses();
    FXUI_RegisterWidgetClasses();
    SUI_RegisterWidgetClasses();
    // The panels the property tabs load from their forms.
    CUI_RegisterWidgetClasses();
    DS_ElementInfoTabDlg::RegisterWithWidgetFactory();
    FUI_FontTabDlg::RegisterWithWidgetFactory();
    m_sceneLinks = std::make_unique<SP_StartUpLinks>();
    m_viewLinks = std::make_unique<VL_StartUpLinks>();
    m_commandLinks = std::make_unique<DC_StartUpLinks>();
    m_dopeSheetLinks = std::make_unique<DS_StartUpLinks>();
    m_templateLibrary = std::make_unique<TB_TemplateLibrary>();
    m_pickableMaker = std::make_unique<SP_ToolPickableMaker>();
    m_colorPickerMaker = std::make_unique<CUI_ColorPickerQt::Maker>();
    // The link gets a bare pointer, so m_colorPickerMaker stays the owner and has to be made
    // first; the links below that take get() follow the same pattern.
    m_colorPickerLink =
        std::make_unique<UT_Link<CUI_ColorPickerInterf::Maker>::Scope>(m_colorPickerMaker.get());
    // From here on the static methods of XRVApplicationLink reach this object, although the layout
    // manager and main window do not exist until InitMacApplication.
    m_applicationLink = std::make_unique<UT_Link<XRVApplicationLink>::Scope>(this);
    // A library's Flash movie dropped as a step shows its import in a window.
    m_flashImport = std::make_unique<FL_FlashImportHook>([]() -> std::unique_ptr<UT_Progress> {
        auto window = std::make_unique<GUT_ProgressWnd>(nullptr, "FlashImportProgress", true);
        window->setWindowTitle(
            UT_LoadString(UT_String("IDS_DD_IMPORTING_FLASH_MOVIE"), "DD_Strings").ToQString());
        return window;
    });
    m_flashImportLink = std::make_unique<UT_Link<DD_FlashImportHook>::Scope>(m_flashImport.get());
    m_toolsLink = std::make_unique<UT_Link<DT_ApplicationLink>::Scope>(this);
    m_playbackLink = std::make_unique<UT_Link<SUI_PlaybackLink>::Scope>(this);
    m_lipSync = std::make_unique<LipSyncAlgorithm>();
    m_lipSyncLink = std::make_unique<UT_Link<AS_LipSyncEngine>::Scope>(m_lipSync.get());
    m_pointPasteSpecialLink =
        std::make_unique<UT_Link<SP_PointPasteSpecialAsker>::Scope>(&m_pointPasteSpecial);
    m_effectTimingLink = std::make_unique<UT_Link<TL_EffectTimingLink>::Scope>(&m_effectTiming);
    m_sceneListTimelineLink = std::make_unique<UT_Link<SQ_TimelineLink>::Scope>(&m_sceneListTimeline);

    InitMacApplication();
    ChooseCanvasBackEnd();
    // A stored unit of 2 selects feet and frames; any other value counts in frames.
    UT_TimeUnits::GetInstance().SetNumberingSystem(
        prefs.m_timeMeasurementUnit == 2 ? UT_TimeUnits::eFeetAndFrames : UT_TimeUnits::eFrames);

    // As a child of the application it is deleted by the QObject base, after the destructor body
    // has called WriteList.
    m_recentFiles =
        new XRV_RecentFileList(UT_String("Recent Files List"), UT_String("File%d"), kRecentFilesKept, this);
    m_recentFiles->ReadList();
    connect(m_recentFiles, &XRV_RecentFileList::FileSelected, this, &XRVApplication::OpenRecent);

    LoadActions(UT_String("actions.xml"));
    m_accelerators.LoadSettings();
    installEventFilter(this);
    BuildMenus();
    ScheduleStartAction();
    m_startUpFinished = true;
    connect(this, &QCoreApplication::aboutToQuit, this, &XRVApplication::OnQuit);

    ApplyStyleSheet(prefs.StyleSheet());
    if (m_styleArgument)
        ShowStyleSheetEditor();
}

void XRVApplication::ReadLocalisations()
{
    // The string tables shipped, one folder per language.
    const QDir strings(RM_GetResourcePath(UT_String("strings")).ToQString());
    for (const QString& folder : strings.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        m_localisations.emplace_back(folder.toStdString());
    // Keeps the part before the underscore: de_DE gives de, and if there is a folder of that name
    // m_language becomes German. For en, or without a matching folder, m_language keeps its value.
    const QString preferred = QLocale().name().section(QLatin1Char('_'), 0, 0);
    for (const UT_String& localisation : m_localisations) {
        if (localisation.ToQString() == preferred && preferred != QLatin1String("en"))
            m_language = QLocale::languageToString(QLocale(preferred).language()).toStdString();
    }
}

void XRVApplication::InitMacApplication()
{
    GUT_NullTarget::Init();
    // Made without a parent because in floating mode no window takes it; it then serves as the
    // store of menus that GiveMenuBarTo shares out.
    m_menuBar = new QMenuBar(nullptr);
    m_mainWindow = new XRVMainWindow();
    SetupMainWindowTitle();
    auto* manager = new XRVLayoutManagerMacImpl();
    m_layoutManager.reset(manager);
    // Any layout mode other than 0 means floating windows.
    const int mode = PR_Preferences::GetInstance().LayoutMode() != 0 ? kFloatingMode : kDockingMode;
    m_layoutManager->Init(m_mainWindow, RM_GetResourcePath(m_layoutManager->LayoutFileName()), mode);
    connect(m_layoutManager.get(), &IXRVLayoutManager::windowActivated, this,
            &XRVApplication::TopLevelWindowActivated);
    // No global menu bar here: the main window carries it in docking mode.
    if (mode == kDockingMode)
        m_mainWindow->setMenuBar(m_menuBar);

    // The start page is made when first shown (StartPage); the workspace
    // has its layout from the start, so that the main window is laid out
    // the same with or without it.
    if (mode == kDockingMode && m_layoutManager->workspace()) {
        auto* layout = new QVBoxLayout(m_layoutManager->workspace());
        layout->addStretch();
        layout->addStretch();
    }
    // Qt must not quit by itself here, because OnLastWindowClosed may bring the closed window back
    // or go to the start page instead.
    setQuitOnLastWindowClosed(false);
    connect(this, &QGuiApplication::lastWindowClosed, this, &XRVApplication::OnLastWindowClosed);
    m_windowBeingClosed = nullptr;
}

// Most starts open a project and never show the start page: making its
// form at every start took about 3% of a start's processor time.
SU_ProjectWizard* XRVApplication::StartPage()
{
    // The page is made once and reused. A failed load leaves m_startPage null, so the next call
    // tries again, and callers have to expect null.
    if (m_startPage)
        return m_startPage;
    m_startPage = qobject_cast<SU_ProjectWizard*>(SU_LoadForm("forms/SU_ProjectWizard.ui", nullptr));
    if (!m_startPage)
        return nullptr;
    m_startPage->FinishCreate();
    connect(m_startPage, &SU_ProjectWizard::FileSelected, this, &XRVApplication::OnOpenExistingFile);
    connect(m_startPage, &SU_ProjectWizard::CreateNewProject, this, &XRVApplication::OnCreateNewProject);
    m_startPage->setAutoFillBackground(true);
    // In docking mode the workspace takes it when it is shown; otherwise it
    // is a window of its own in the middle of the screen.
    const bool inWorkspace =
        m_layoutManager && m_layoutManager->IsDockingMode() && m_layoutManager->workspace();
    if (QScreen* screen = primaryScreen(); screen && !inWorkspace) {
        const QRect desktop = screen->geometry();
        // Centres the page: 800 pixels wide on a 1920 pixel screen, it starts at x = 560.
        m_startPage->move((desktop.width() - m_startPage->width()) / 2,
                          (desktop.height() - m_startPage->height()) / 2);
    }
    m_startPage->hide();
    return m_startPage;
}

bool XRVApplication::StoredRendererUsesOpenGL()
{
    // The preference as PR_Preferences reads it; every type but QPainter's
    // draws with OpenGL (ChooseCanvasBackEnd).
    const int type = PL_ReadUserSetting(UserSettings::kUser, UT_String(), UT_String("Renderer"),
                                        UT_String("Type"), VS_Framework::CoreGraphicsRenderer);
    return type != VS_Framework::CoreGraphicsRenderer;
}

void XRVApplication::ChooseCanvasBackEnd()
{
    VS_CanvasBackEnds::Register();
    // 13 draws with QPainter; 14, 15 and any other value with OpenGL, which
    // also stands in for a back end that cannot be made.
    bool usesOpenGL = false;
    // Sets usesOpenGL to match the back end really made, which can differ from the preference
    // after a fallback. The view flag and the shared context therefore follow it and not the
    // stored type.
    VS_Framework::CreateForRendererType(PR_Preferences::GetInstance().RendererType(), usesOpenGL);
    CScrollDrawView::s_useOpenGL = usesOpenGL;
    if (usesOpenGL)
        XRVCanvasGL::CommonContextGLCreate();
}

void XRVApplication::ScheduleStartAction()
{
    const char* slot = nullptr;
    // A project named at start takes precedence over the preferred start action. Without one, a
    // preference outside 0 to 4 schedules nothing.
    if (m_fileToOpen.IsValid()) {
        slot = SLOT(OnFileOpenRegistered());
    } else {
        switch (PR_Preferences::GetInstance().PreferredStartup()) {
        case 0:
            slot = SLOT(OnOpenProjectWizard());
            break;
        case 1:
            slot = SLOT(OpenLastDocuement());
            break;
        case 2:
            slot = SLOT(OnFileOpen());
            break;
        case 3:
            slot = SLOT(OnFileNewWizard());
            break;
        case 4:
            slot = SLOT(OnFileNew());
            break;
        default:
            break;
        }
    }
    if (slot)
        QTimer::singleShot(0, this, slot);
}

XRVApplication::~XRVApplication()
{
    if (m_handedOver)
        return;
    // Everything stored on the way out goes to the settings file at once.
    UserSettings::Batch settings(UserSettings::kUser);
    PR_Preferences::GetInstance().StoreAllPreferences();
    m_accelerators.SaveSettings();
    if (m_recentFiles)
        m_recentFiles->WriteList();
    // The document's windows go with it.
    delete m_workingDoc;
    m_workingDoc = nullptr;
    CUI_ColorPickerCtrl::Destroy();
    for (auto entry = m_editorWindows.begin(); entry != m_editorWindows.end();) {
        // The layout manager lets go of the window before its two objects are deleted. The loop
        // has no increment because erase returns the next entry.
        m_layoutManager->RemoveWindows(entry->first, false);
        delete entry->first;
        delete entry->second;
        entry = m_editorWindows.erase(entry);
    }
    for (XRVEditorEnvironment*& environment : m_environments) {
        delete environment;
        environment = nullptr;
    }
    delete m_startPage;
    // In docking mode the bar belongs to the main window. Deleting it first detaches it from that
    // parent, so the main window's destructor does not delete it a second time.
    delete m_menuBar;
    delete m_styleSheetEditor;
    delete m_helpWindow;
    if (m_layoutManager) {
        // Saves the state while the main window is still there; the manager then goes before the
        // window it was initialised with.
        m_layoutManager->SaveMainWindowState();
        m_layoutManager.reset();
    }
    delete m_mainWindow;
    XRVCanvasGL::CommonContextGLDestroy();
    UI_Accelerators::SetApplicationTable(nullptr);
    // These links go in the reverse of the order in which they were installed. The application's
    // own is last, so the deletions above can still reach the application through it.
    m_sceneListTimelineLink.reset();
    m_effectTimingLink.reset();
    m_lipSyncLink.reset();
    m_playbackLink.reset();
    m_toolsLink.reset();
    m_applicationLink.reset();
}

void XRVApplication::OnQuit()
{
    if (IsModalOrPopupActive())
        return;
    // False means the document was not closed, and this call then ends without asking for quit().
    if (!CloseWorkingDoc(true))
        return;
    if (m_layoutManager)
        m_layoutManager->SetFullScreen(false);
    // quit() leads to aboutToQuit, which would call this method again if it were still connected.
    disconnect(this, &QCoreApplication::aboutToQuit, this, &XRVApplication::OnQuit);
    QCoreApplication::quit();
}

void XRVApplication::OnLastWindowClosed()
{
    // Taken before the document is closed, so that the tests below are about the window whose
    // closing led here.
    QWidget* closing = m_windowBeingClosed.data();
    if (!CloseWorkingDoc(false)) {
        // The document stays open, so its window comes back; the start page is left closed.
        if (closing && closing != m_startPage)
            closing->show();
        return;
    }
    // Closing the start page ends the program, while closing any other last window, or an unknown
    // one, leads back to that page. Both actions are queued, so they run after this signal has
    // been handled.
    if (closing && closing == m_startPage)
        QTimer::singleShot(0, this, SLOT(OnQuit()));
    else
        QTimer::singleShot(0, this, SLOT(OnOpenProjectWizard()));
}

void XRVApplication::TopLevelWindowActivated(XRVWindow::XRVWindow_t) {}

IXRVLayoutManager* XRVApplication::GetLayoutManager() const
{
    return m_layoutManager.get();
}

bool XRVApplication::DoScrollDrawViewHaveToolBar() const
{
    // True in floating mode, false in docking mode and also before the layout manager exists.
    return m_layoutManager && !m_layoutManager->IsDockingMode();
}

void XRVApplication::GiveMenuBarTo(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);
    // The actions are shared and not copied: addAction takes no ownership, so a changed menu shows
    // in all bars, and deleting a window with its bar leaves the menus intact.
    for (QAction* menu : m_menuBar->actions())
        bar->addAction(menu);
    window->setMenuBar(bar);
}
