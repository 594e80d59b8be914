// Creating, opening and closing the working document, and the start page
// that stands in for it while none is open.
#include "CAnimationSetObj.h"
#include "GUT_FileDialog.h"
#include "GUT_NullTarget.h"
#include "IXRVLayoutManager.h"
#include "PL_FileSpec.h"
#include "PR_Config.h"
#include "SU_AboutDlg.h"
#include "SU_ProjectWizard.h"
#include "SU_Tutorial.h"
#include "UT_LoadString.h"
#include "XRVApplication.h"
#include "XRVDocument.h"
#include "XRVMainWindow.h"
#include "XRV_NewProjectDlg.h"
#include "XRV_RecentFileList.h"

#include <stdexcept>

bool XRVApplication::CloseWorkingDoc(bool quitting)
{
    if (!m_workingDoc)
        return true;
    if (!m_workingDoc->CanCloseDocument(quitting))
        return false;
    XRVDocument* closing = m_workingDoc;
    delete closing;
    m_workingDoc = nullptr;
    return true;
}

void XRVApplication::OnNewDocument()
{
    GUT_NullTarget::SetActiveDocument(m_workingDoc);
    if (m_startPage)
        m_startPage->hide();
    if (m_mainWindow && m_layoutManager && m_layoutManager->IsDockingMode())
        m_mainWindow->show();
    SetupMainWindowTitle();
}

void XRVApplication::OnCloseDocument()
{
    GUT_NullTarget::SetActiveDocument(nullptr);
    m_workingDoc = nullptr;
    SetupMainWindowTitle();
}

void XRVApplication::SetupMainWindowTitle()
{
    if (!m_mainWindow)
        return;
    UT_String title = config::GetProductName();
    if (m_workingDoc && m_workingDoc->GetAnimationSet())
        title = title + " - " + m_workingDoc->GetAnimationSet()->Get_AnimationSet_Name();
    m_mainWindow->setWindowTitle(title.ToQString());
}

void XRVApplication::fileOpen(const PL_FileSpec& file)
{
    if (!file.IsValid() || !CloseWorkingDoc(false))
        return;
    m_workingDoc = new XRVDocument(this);
    try {
        m_workingDoc->InitDocument(file);
    } catch (const std::exception&) {
        delete m_workingDoc;
        m_workingDoc = nullptr;
        if (m_recentFiles) {
            const unsigned long index = m_recentFiles->GetFileSpecIndex(file);
            if (index != static_cast<unsigned long>(-1))
                m_recentFiles->Remove(index);
        }
        OnOpenProjectWizard();
        return;
    }
    if (m_recentFiles) {
        PL_FileSpec projectFile(file);
        if (!projectFile.HasExtension(config::GetProjectExtension()))
            projectFile.SetExtension(config::GetProjectExtension());
        m_recentFiles->Add(projectFile);
    }
}

void XRVApplication::NewProject(const UT_String& name, int frameRate, int width, int height)
{
    if (!CloseWorkingDoc(false))
        return;
    m_workingDoc = new XRVDocument(this);
    m_workingDoc->InitDocument();
    CAnimationSetObj* project = m_workingDoc->GetAnimationSet();
    if (frameRate > 0 && width > 0 && height > 0)
        project->SettingsChanged(frameRate, width, height);
    if (!name.empty())
        project->Set_AnimationSet_Name(name);
    SetupMainWindowTitle();
}

void XRVApplication::OnFileOpenRegistered()
{
    const PL_FileSpec file = m_fileToOpen;
    m_fileToOpen = PL_FileSpec();
    fileOpen(file);
}

void XRVApplication::OnOpenProjectWizard()
{
    if (m_workingDoc || !m_startPage)
        return;
    if (m_recentFiles)
        m_startPage->InitializeContents(*m_recentFiles);
    if (m_layoutManager && m_layoutManager->IsDockingMode() && m_mainWindow)
        m_mainWindow->show();
    m_startPage->show();
    m_startPage->raise();
}

void XRVApplication::OpenLastDocuement()
{
    const PL_FileSpec last = m_recentFiles ? m_recentFiles->GetFileSpec(0) : PL_FileSpec();
    if (last.IsValid())
        fileOpen(last);
    else
        OnOpenProjectWizard();
}

void XRVApplication::OnFileOpen()
{
    if (IsModalOrPopupActive())
        return;
    PL_FileSpec documents;
    documents.IFileSpec(PL_FileSpec::kDocumentsFolder);
    const std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(false, documents, UT_String("*.") + config::GetProjectExtension(),
                                        m_mainWindow, "OpenSaveDoc", UT_LoadString("IDS_ZQV_OPEN_PROJECT"));
    if (!files.empty())
        fileOpen(files.front());
    else if (!m_workingDoc)
        OnOpenProjectWizard();
}

void XRVApplication::OnFileNewWizard()
{
    if (IsModalOrPopupActive())
        return;
    XRV_NewProjectDlg dialog(m_mainWindow);
    if (dialog.Exec() != 1) {
        if (!m_workingDoc)
            OnOpenProjectWizard();
        return;
    }
    UT_String name;
    int frameRate = 0, width = 0, height = 0;
    dialog.GetNewProjectParams(name, frameRate, width, height);
    NewProject(name, frameRate, width, height);
}

void XRVApplication::OnFileNew()
{
    NewProject(UT_String(), 0, 0, 0);
}

void XRVApplication::OnFileClose()
{
    if (CloseWorkingDoc(false))
        OnOpenProjectWizard();
}

void XRVApplication::OpenRecent(int index)
{
    if (m_recentFiles && index >= 0)
        fileOpen(m_recentFiles->GetFileSpec(static_cast<unsigned long>(index)));
}

void XRVApplication::OnOpenExistingFile()
{
    SU_Tutorial entry;
    if (!m_startPage || !m_startPage->GetSelectedFile(entry))
        return;
    fileOpen(PL_FileSpec(entry.target()));
}

void XRVApplication::OnCreateNewProject()
{
    if (!m_startPage)
        return;
    UT_String name;
    int frameRate = 0, width = 0, height = 0;
    m_startPage->GetNewProjectParams(name, frameRate, width, height);
    NewProject(name, frameRate, width, height);
}

void XRVApplication::OnSaveGlobalTemplates()
{
    if (m_workingDoc)
        m_workingDoc->DoFileSave(true, false);
}

void XRVApplication::OnAppAbout()
{
    if (IsModalOrPopupActive())
        return;
    SU_AboutDlg about(nullptr, nullptr, true, Qt::WindowFlags());
    about.exec();
}
