#pragma once
// The one open project: it owns the project and its scene-planning settings,
// knows the project folder ("<name>.qzpd" holding "<name>.qzp"), creates,
// opens, saves and saves into a new folder, asks to save before it is
// closed, and answers the save, save-as, undo and redo commands while it is
// the active document of the chain of command. The application owns it.

#include "GUT_Document.h"
#include "PL_FileSpec.h"

#include <QObject>

#include <memory>

class CAnimationSetObj;
class GUT_CmdUI;
class SPO_SettingsMgr;

class XRVDocument : public QObject, public GUT_Document
{
    Q_OBJECT
public:
    // The owner is not made the parent: the application deletes the document.
    explicit XRVDocument(QObject* owner);
    ~XRVDocument() override;

    // Opens the project of the file; throws std::runtime_error("cannot open
    // file") when it cannot, leaving the document empty.
    void InitDocument(PL_FileSpec const& projectFile);
    // A new project that was never saved.
    void InitDocument();

    CAnimationSetObj* GetAnimationSet() const override { return m_project.get(); }
    SPO_SettingsMgr* GetSettingsMgr() const override { return m_settings.get(); }
    const PL_FileSpec& GetProjectFolder() const { return m_folder; }

    // True when everything asked for was written.
    bool DoFileSave(bool globalTemplatesOnly, bool force);
    // Asks to save; true when the document may be closed.
    bool CanCloseDocument(bool quitting);
    // True when the project's file version needs no upgrade or the user
    // agreed to one.
    bool UpgradeWantedOrNotNeeded() const;
    bool IsModified() const;

    static void InitTemplateManager();
    // Copies a folder tree, leaving out names that begin with "."; false as
    // soon as a folder cannot be made or a file cannot be copied whole.
    static bool copyDirectoryContent(PL_FileSpec const& from, PL_FileSpec const& to);

public Q_SLOTS:
    // Saves in place, or asks for a folder when the project was never saved;
    // true when the project was written.
    bool save();
    void updateSave(GUT_CmdUI* cmdUI);
    // Saves into a folder the user chooses; true only when the project was
    // written there.
    bool saveAs();
    void undo();
    void redo();
    void updateUndo(GUT_CmdUI* cmdUI);
    void updateRedo(GUT_CmdUI* cmdUI);

    // Save as into the folder chosen: the extension "qzpd" is added when it
    // lacks it; true only when the project was written there.
    bool SaveAsInto(PL_FileSpec chosen);

private:
    void ReleaseProject();
    void StartProject();
    // After a whole save: the folder takes the extension "qzpd" and is marked a bundle.
    void TakeProjectFolderExtension();

    std::unique_ptr<CAnimationSetObj> m_project;
    std::unique_ptr<SPO_SettingsMgr> m_settings;
    PL_FileSpec m_folder;
};
