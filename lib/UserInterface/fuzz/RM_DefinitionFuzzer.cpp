// Feeds arbitrary bytes to the loaders of the definition files: as an action
// file, or read against the program's own actions as a menu file built into
// a menu bar, a toolbar file built into a window toolbar, or a toolbar file
// built into a floating palette; the first byte chooses. A damaged file must
// end in std::runtime_error: no crash, hang, leak or huge allocation.

#include "RM_ActionDefinitions.h"
#include "RM_ToolBarDefinitions.h"
#include "UI_Accelerators.h"
#include "UI_CarbonFloatingToolBar.h"
#include "UI_CarbonToolBar.h"
#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"
#include "UserSettings.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

const char* const kInput = "fuzz.xml";

QTemporaryDir* g_definitionFolder = nullptr;
UI_Accelerators* g_programActions = nullptr;

bool WriteInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(g_definitionFolder->filePath(QLatin1String(kInput)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
           static_cast<qint64>(size);
}

void ReadActions()
{
    UI_Accelerators table;
    QObject parent;
    try {
        RM_LoadActions(UT_String(kInput), table, &parent);
    } catch (const std::runtime_error&) {
        // The expected end of a damaged file.
    }
}

void ReadMenus()
{
    QMenuBar bar;
    std::map<UT_String, tMenuBarElem> menus;
    try {
        RM_LoadMenus(UT_String(kInput), *g_programActions, &bar, &menus);
    } catch (const std::runtime_error&) {
    }
}

void ReadToolBar()
{
    QMainWindow window;
    UI_CarbonToolBar toolbar(nullptr, "fuzz toolbar");
    try {
        RM_LoadToolBars(&toolbar, UT_String(kInput), *g_programActions);
    } catch (const std::runtime_error&) {
        // What was declared before the fault stays; the window is still built.
    }
    toolbar.AddToWindow(&window);
}

void ReadPalette()
{
    QMainWindow window;
    try {
        std::unique_ptr<UI_CarbonFloatingToolBar> palette(
            RM_LoadFloatingToolBar(&window, *g_programActions, UT_String(kInput)));
    } catch (const std::runtime_error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(*argc, *argv);
    // Qt's per-thread font cache, emptied by the application's destructor,
    // lives in storage made on the first use of a font; a static application
    // outlived that storage and left the cache's engines to the leak check.
    // A font is used here, and the application deleted before the storage.
    (void)QFontMetrics(QApplication::font()).height();
    std::atexit([] { delete app; });
    g_definitionFolder = new QTemporaryDir;
    // The run's one folder lives until the last input, and goes at exit.
    std::atexit([] { delete g_definitionFolder; });
    UT_ResourceFolder::SetPath(g_definitionFolder->path().toStdString());
    // Toolbars remember their visibility in the user's settings.
    UserSettings::SetStoreFolders(UT_String(g_definitionFolder->filePath(QStringLiteral("user"))),
                                  UT_String(g_definitionFolder->filePath(QStringLiteral("machine"))));
    UT_StringTables::Instance().Reload();
    QFile::copy(QStringLiteral(CELVANE_PROGRAM_RESOURCES "/actions.xml"),
                g_definitionFolder->filePath(QStringLiteral("actions.xml")));
    g_programActions = new UI_Accelerators;
    RM_LoadActions(UT_String("actions.xml"), *g_programActions, qApp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || !WriteInput(data + 1, size - 1))
        return 0;
    switch (data[0] % 4) {
    case 0:
        ReadActions();
        break;
    case 1:
        ReadMenus();
        break;
    case 2:
        ReadToolBar();
        break;
    default:
        ReadPalette();
        break;
    }
    return 0;
}
