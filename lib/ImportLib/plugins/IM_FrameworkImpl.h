#pragma once
// The program's side of the importer plug-ins: the plug-in folder scanned
// once, the importers registered by the plug-ins and found by extension, and
// the file-dialog filter of every drawing format.
//
// Plug-in code is loaded only from the plug-in folder ("PlugIns" beside the
// program, or CELVANE_PLUGINS), with every symbol resolved at once and none
// shared with other plug-ins, and only when it exports the ABI version of
// SDK_ImporterPlugin.h. What a plug-in throws stops at this boundary.

#include "PL_FileSpec.h"
#include "SDK_ImporterPlugin.h"
#include "UT_String.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CAnimationSetObj;
class CM_PaletteList;
class IM_MessageHandlerImpl;
class IM_PaletteManagerImpl;
class UT_UndoRedoManager;

class IM_FrameworkImpl : public SDK_Framework
{
public:
    static IM_FrameworkImpl& GetInstance();

    void RegisterDrawingImporter(SDK_DrawingImporter* importer) override;
    void UnregisterDrawingImporter(SDK_DrawingImporter* importer) override;
    void RegisterMovieImporter(SDK_MovieImporter* importer) override;
    void UnregisterMovieImporter(SDK_MovieImporter* importer) override;
    SDK_MessageHandler* GetMessageHandler() override;
    SDK_PaletteManager* GetPaletteManager() override;

    IM_MessageHandlerImpl& GetMessageHandlerImpl() { return *m_messages; }
    IM_PaletteManagerImpl& GetPaletteManagerImpl() { return *m_palettes; }

    // Loads the plug-ins of the plug-in folder, once.
    void ScanPlugins();
    // Loads every "*.so" directly in the folder; the number of plug-ins whose
    // initialisation ran. Problems go to the report, one line each.
    int LoadPluginsFrom(const PL_FileSpec& folder, UT_String* report = nullptr);
    static PL_FileSpec GetPluginFolder();
    // A plug-in's module, every symbol resolved now and none shared; null
    // (the loader's error in error) when it cannot be loaded.
    static void* LoadModule(const PL_FileSpec& file, std::string* error = nullptr);
    static void* GetModuleFunction(void* module, const char* name);

    void SetProject(CAnimationSetObj* project) { m_project = project; }
    CAnimationSetObj* GetProject() const { return m_project; }
    UT_UndoRedoManager* GetUndoRedoManager() const;
    CM_PaletteList* GetPaletteList() const;

    // The first registered importer claiming the file's extension, case ignored.
    SDK_DrawingImporter* GetDrawingImporterFor(const PL_FileSpec& file) const;
    SDK_DrawingImporter* GetDrawingImporterForExtension(const UT_String& extension) const;
    const std::vector<SDK_DrawingImporter*>& GetDrawingImporters() const { return m_drawingImporters; }
    std::size_t GetMovieImporterCount() const { return m_movieImporters.size(); }
    void GetAllDrawingImportersDialogFilter(UT_String& filter) const;
    bool GetAllDrawingImportersDialogFilter(std::map<std::string, std::set<std::string>>& formats) const;

    // The importer's texts, empty (never null) when it fails or throws.
    static std::string FormatNameOf(SDK_DrawingImporter* importer);
    static std::vector<std::string> ExtensionsOf(SDK_DrawingImporter* importer);

private:
    IM_FrameworkImpl(IM_PaletteManagerImpl* palettes, IM_MessageHandlerImpl* messages);
    ~IM_FrameworkImpl() override;

    CAnimationSetObj* m_project = nullptr;
    // In registration order: the first registered wins an extension.
    std::vector<SDK_DrawingImporter*> m_drawingImporters;
    std::vector<SDK_MovieImporter*> m_movieImporters;
    IM_PaletteManagerImpl* m_palettes;
    IM_MessageHandlerImpl* m_messages;
    bool m_scanned = false;
    std::vector<void*> m_modules; // kept loaded until the process ends
};
