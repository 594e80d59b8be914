/*
 * Finds plug-in modules in a folder, loads them and keeps the importers they register, so that a
 * file can be matched to an importer by its extension. The first request for the shared instance
 * triggers the scan; each accepted module gets the framework passed to its start function and
 * calls back to register. Lookups and dialog filters then walk the registered importers in
 * registration order, asking them anew for names and extensions. Calls into plug-ins made here are
 * wrapped so that their exceptions do not reach the caller. The current project, once set,
 * supplies the undo manager and palette list.
 */
#include "IM_FrameworkImpl.h"

#include "CAnimationSetObj.h"
#include "IM_MessageHandlerImpl.h"
#include "IM_PaletteManagerImpl.h"
#include "UT_FormatMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

#include <dlfcn.h>

namespace {

void AddPluginProblem(UT_String* report, const QString& file, const QString& problem)
{
    if (report)
        *report += UT_String(file + QStringLiteral(": ") + problem + QStringLiteral("\n"));
}

} // namespace

IM_FrameworkImpl& IM_FrameworkImpl::GetInstance()
{
    // Statics are destroyed in reverse order, so the framework goes before the palettes and
    // messages it points to.
    static IM_PaletteManagerImpl palettes;
    static IM_MessageHandlerImpl messages;
    static IM_FrameworkImpl framework(&palettes, &messages);
    // Run after construction, not inside it: a plug-in that asks for the instance while starting
    // would otherwise re-enter the static's initialization.
    framework.ScanPlugins();
    return framework;
}

IM_FrameworkImpl::IM_FrameworkImpl(IM_PaletteManagerImpl* palettes, IM_MessageHandlerImpl* messages)
    : m_palettes(palettes), m_messages(messages)
{
}

// The plug-ins stay loaded to the end of the process: importers registered
// by them may still be reached while other statics go.
IM_FrameworkImpl::~IM_FrameworkImpl() = default;

// Null and repeated pointers are ignored. Order matters: when two importers claim one extension,
// the earlier one gets the file. The list does not own the importers.
void IM_FrameworkImpl::RegisterDrawingImporter(SDK_DrawingImporter* importer)
{
    if (importer &&
        std::find(m_drawingImporters.begin(), m_drawingImporters.end(), importer) == m_drawingImporters.end())
        m_drawingImporters.push_back(importer);
}

void IM_FrameworkImpl::UnregisterDrawingImporter(SDK_DrawingImporter* importer)
{
    std::erase(m_drawingImporters, importer);
}

void IM_FrameworkImpl::RegisterMovieImporter(SDK_MovieImporter* importer)
{
    if (importer &&
        std::find(m_movieImporters.begin(), m_movieImporters.end(), importer) == m_movieImporters.end())
        m_movieImporters.push_back(importer);
}

void IM_FrameworkImpl::UnregisterMovieImporter(SDK_MovieImporter* importer)
{
    std::erase(m_movieImporters, importer);
}

SDK_MessageHandler* IM_FrameworkImpl::GetMessageHandler()
{
    return m_messages;
}

SDK_PaletteManager* IM_FrameworkImpl::GetPaletteManager()
{
    return m_palettes;
}

// A non-empty environment variable replaces the default folder, PlugIns beside the executable.
// Without a Qt application object the executable's folder comes from resolving /proc/self/exe,
// since applicationDirPath needs that object.
PL_FileSpec IM_FrameworkImpl::GetPluginFolder()
{
    const QByteArray env = qgetenv("CELVANE_PLUGINS");
    if (!env.isEmpty())
        return PL_FileSpec(UT_String(QString::fromLocal8Bit(env)));
    const QString dir = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return PL_FileSpec(UT_String(QDir(dir).filePath(QStringLiteral("PlugIns"))));
}

void* IM_FrameworkImpl::LoadModule(const PL_FileSpec& file, std::string* error)
{
    const QByteArray path = QFile::encodeName(file.GetFilePath().ToQString());
    // Clears any older error, so that the text read after a failed dlopen belongs to this call.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of an import;
    // RTLD_LOCAL keeps one plug-in's symbols from resolving those of another.
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module && error) {
        const char* text = dlerror();
        *error = text ? text : "";
    }
    return module;
}

// A null module is refused because dlsym would take a null handle as RTLD_DEFAULT on Linux and
// search the whole process.
void* IM_FrameworkImpl::GetModuleFunction(void* module, const char* name)
{
    if (!module || !name)
        return nullptr;
    dlerror();
    return dlsym(module, name);
}

void IM_FrameworkImpl::ScanPlugins()
{
    if (m_scanned)
        return;
    // Set before loading, so a plug-in that reaches GetInstance from its start function does not
    // begin a second scan.
    m_scanned = true;
    LoadPluginsFrom(GetPluginFolder());
}

// Returns how many modules stay loaded, including those whose start function threw. A missing
// folder gives 0 without a report entry.
int IM_FrameworkImpl::LoadPluginsFrom(const PL_FileSpec& folder, UT_String* report)
{
    if (!folder.IsValid() || !folder.IsFolder())
        return 0;
    // Made canonical because the link check below compares it with canonical paths as plain text.
    const QString canonicalFolder = QFileInfo(folder.GetFilePath().ToQString()).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return 0;
    QDir dir(canonicalFolder);
    // Sorting by name fixes the load order, and with it which importer wins a shared extension.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    int loaded = 0;
    for (const QFileInfo& entry : entries) {
        // Only the part after the last dot counts: tool.SO is taken, tool.so.1 is skipped.
        if (entry.suffix().compare(QStringLiteral("so"), Qt::CaseInsensitive) != 0)
            continue;
        // A link that leads out of the folder is not the folder's plug-in.
        const QFileInfo target(entry.canonicalFilePath());
        if (!target.isFile() || target.absolutePath() != canonicalFolder) {
            AddPluginProblem(report, entry.fileName(), QStringLiteral("not a file of the plug-in folder"));
            continue;
        }
        std::string error;
        void* module = LoadModule(PL_FileSpec(UT_String(target.absoluteFilePath())), &error);
        if (!module) {
            AddPluginProblem(report, entry.fileName(),
                             error.empty() ? QStringLiteral("cannot be loaded")
                                           : QString::fromLocal8Bit(error.c_str()));
            continue;
        }
        auto version =
            reinterpret_cast<SDK_ImporterAbiVersionFunc>(GetModuleFunction(module, "SDKImporterAbiVersion"));
        auto init = reinterpret_cast<SDK_ImporterInitFunc>(GetModuleFunction(module, "SDKImporterInit"));
        // A missing or throwing version function leaves -1, which is then handled like a version
        // mismatch.
        int abi = -1;
        if (version) {
            try {
                abi = version();
            } catch (...) {
                abi = -1;
            }
        }
        // Checked before init runs, because init receives a C++ object whose layout both sides
        // must agree on. Nothing has been registered through init yet, so the module can still be
        // closed.
        if (!init || abi != SDK_IMPORTER_ABI_VERSION) {
            AddPluginProblem(report, entry.fileName(),
                             init ? QStringLiteral("built for another version of the program")
                                  : QStringLiteral("no SDKImporterInit"));
            dlclose(module);
            continue;
        }
        try {
            init(this);
        } catch (const std::exception& thrown) {
            AddPluginProblem(report, entry.fileName(), QString::fromUtf8(thrown.what()));
        } catch (...) {
            AddPluginProblem(report, entry.fileName(), QStringLiteral("failed to start"));
        }
        // Whatever it registered before failing may live in it: it stays.
        m_modules.push_back(module);
        ++loaded;
    }
    return loaded;
}

UT_UndoRedoManager* IM_FrameworkImpl::GetUndoRedoManager() const
{
    return m_project ? m_project->GetUndoRedoManager() : nullptr;
}

CM_PaletteList* IM_FrameworkImpl::GetPaletteList() const
{
    return m_project ? m_project->GetCurrentPaletteList() : nullptr;
}

std::string IM_FrameworkImpl::FormatNameOf(SDK_DrawingImporter* importer)
{
    try {
        const char* name = importer ? importer->GetFormatName() : nullptr;
        return name ? std::string(name) : std::string();
    } catch (...) {
        return std::string();
    }
}

// Copies the strings out of the plug-in. A count of -3 becomes 0 and 1000 becomes 256; an
// exception midway discards the extensions gathered so far.
std::vector<std::string> IM_FrameworkImpl::ExtensionsOf(SDK_DrawingImporter* importer)
{
    std::vector<std::string> extensions;
    if (!importer)
        return extensions;
    try {
        // A plug-in's count is not trusted beyond reason.
        const int count = std::clamp(importer->GetExtensionCount(), 0, 256);
        for (int k = 0; k < count; ++k) {
            const char* extension = importer->GetExtension(k);
            if (extension && *extension)
                extensions.emplace_back(extension);
        }
    } catch (...) {
        extensions.clear();
    }
    return extensions;
}

SDK_DrawingImporter* IM_FrameworkImpl::GetDrawingImporterFor(const PL_FileSpec& file) const
{
    return GetDrawingImporterForExtension(file.GetExtension());
}

// Case is ignored and the first registered match wins. A file without an extension gets no
// importer.
SDK_DrawingImporter* IM_FrameworkImpl::GetDrawingImporterForExtension(const UT_String& extension) const
{
    if (extension.empty())
        return nullptr;
    for (SDK_DrawingImporter* importer : m_drawingImporters)
        for (const std::string& candidate : ExtensionsOf(importer))
            if (UT_CompareNoCase(UT_A2W(candidate.c_str()), extension) == 0)
                return importer;
    return nullptr;
}

void IM_FrameworkImpl::GetAllDrawingImportersDialogFilter(UT_String& filter) const
{
    UT_String patterns;
    UT_String entries;
    for (SDK_DrawingImporter* importer : m_drawingImporters) {
        const std::vector<std::string> extensions = ExtensionsOf(importer);
        UT_String own;
        for (const std::string& extension : extensions) {
            // Left out here because *.ai is added once after the loop. An importer Foo with svg
            // and ai adds "*.svg " to the patterns and "Foo(*.svg *.ai);;" to the entries.
            if (extension != "ai")
                patterns += UT_String("*.") + UT_A2W(extension.c_str()) + " ";
            if (!own.empty())
                own += UT_String(" ");
            own += UT_String("*.") + UT_A2W(extension.c_str());
        }
        entries += UT_S2W(FormatNameOf(importer)) + "(" + own + ");;";
    }
    patterns += UT_String("*.ai");
    filter =
        "All Supported Types (" + patterns + ");;" + "Illustrator Files (*.ai);;" + entries + "All Files (*)";
}

bool IM_FrameworkImpl::GetAllDrawingImportersDialogFilter(
    std::map<std::string, std::set<std::string>>& formats) const
{
    formats.clear();
    for (SDK_DrawingImporter* importer : m_drawingImporters) {
        // Importers sharing a format name are merged into one set; one without extensions still
        // gets an empty entry.
        std::set<std::string>& extensions = formats[FormatNameOf(importer)];
        for (const std::string& extension : ExtensionsOf(importer))
            extensions.insert(extension);
    }
    return true;
}
