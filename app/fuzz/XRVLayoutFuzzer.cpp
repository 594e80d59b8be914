// Feeds arbitrary bytes to the workspace layout readers: as one layout
// record (a "UserPosition/" entry of the preferences) or as a layout file;
// the first byte chooses. Damage must leave a record that is not valid: no
// crash, hang, leak or huge allocation. A record that reads as valid must
// write back to bytes that read as the same record.
//
// With CELVANE_FUZZ_SEEDS set, the seeds (the built-in layouts as records
// and as a layout file) are written into that folder and the program ends.

#include "XRVLayout.h"
#include "XRVLayoutManagerMacImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

QTemporaryDir* g_layoutFolder = nullptr;
XRVLayoutManagerMacImpl* g_manager = nullptr;

const std::vector<XRVLayout>& Seeds()
{
    static const std::vector<XRVLayout> layouts{
        XRVLayout::DefaultFloatingLayout(), XRVLayout::DefaultDockingLayout(),
        XRVLayout::DefaultFullScreenFloatingLayout(), XRVLayout::DefaultFullScreenDockingLayout()};
    return layouts;
}

void WriteXRVLayoutSeed(const QDir& folder, const QString& name, char kind, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(1, kind) + bytes);
}

void WriteXRVLayoutSeeds(const char* path)
{
    const QDir folder(QString::fromLocal8Bit(path));
    folder.mkpath(QStringLiteral("."));
    for (const XRVLayout& layout : Seeds())
        WriteXRVLayoutSeed(folder, QStringLiteral("record_%1").arg(layout.GetID()), 0, layout.ToBytes());
    const QString file = folder.filePath(QStringLiteral("layouts.bin"));
    g_manager->SavePresetLayoutInFile(UT_String(file), Seeds());
    QFile written(file);
    if (written.open(QIODevice::ReadOnly))
        WriteXRVLayoutSeed(folder, QStringLiteral("layout_file"), 1, written.readAll());
    QFile::remove(file);
}

void ReadXRVLayoutRecord(const QByteArray& bytes)
{
    const XRVLayout layout = XRVLayout::FromBytes(bytes);
    if (!layout.IsValid())
        return;
    if (!(XRVLayout::FromBytes(layout.ToBytes()) == layout))
        std::abort();
    UI_WindowState::WindowInfo_t info;
    for (int id = 0; id <= XRVWindow::ePropertyTabs; ++id)
        layout.GetWindowInfo(id, info);
}

void ReadLayoutFile(const QByteArray& bytes)
{
    const QString path = g_layoutFolder->filePath(QStringLiteral("layouts.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    IXRVLayoutManager::LayoutList layouts;
    g_manager->LoadPresetLayoutFromFile(UT_String(path), layouts);
    for (const XRVLayout& layout : layouts)
        if (!layout.IsValid())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    g_layoutFolder = new QTemporaryDir;
    // The run's one folder lives until the last input, and goes at exit.
    std::atexit([] { delete g_layoutFolder; });
    g_manager = new XRVLayoutManagerMacImpl;
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteXRVLayoutSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0)
        ReadXRVLayoutRecord(bytes);
    else
        ReadLayoutFile(bytes);
    return 0;
}
