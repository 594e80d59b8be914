// Feeds arbitrary bytes to the palette list record (as the project stores it)
// and to the palette exchange file reader; the first byte chooses, and the
// version of the record. A list that loads answers colours, shows its
// textures and is written again, as the colour panel and saving do. Damaged
// input must end in a DB_Exception or in no palettes: no crash, hang, leak or
// huge allocation.

#include "BM_Bitmap.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_Palette.h"
#include "CM_PaletteFileReader.h"
#include "CM_PaletteFileWriter.h"
#include "CM_PaletteList.h"
#include "CM_Texture.h"
#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "PL_FileSpec.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kCMPaletteVersions[] = {31, 54, 55, 57};
const AS_DopeSheetId kScene(1);

QTemporaryDir* g_paletteFolder = nullptr;

// What the colour panel asks of every entry: its colour in the scene and,
// for a texture, its image.
void Show(const CM_PaletteList& list, CM_Palette& palette)
{
    for (CM_BaseColorObj* entry : palette) {
        list.GetColor(kScene, entry->m_id);
        if (auto* texture = dynamic_cast<CM_Texture*>(entry))
            texture->GetBitmap(palette.GetCurrentStyleId());
    }
}

void ReadList(const std::uint8_t* data, std::size_t size, int version)
{
    DB_BufferFile buffer;
    buffer.SetBuffer(const_cast<unsigned char*>(data), static_cast<unsigned int>(size), false);
    CPersistentStore store(buffer, true);
    store.SetFileVersion(version);
    CM_PaletteList list(false);
    list.AddNewScene(kScene);
    try {
        list.Load(store);
    } catch (const DB_Exception&) {
        // The expected end of damaged input.
        return;
    }
    for (CM_Palette* palette : list.GetPalettes())
        Show(list, *palette);
    DB_MemFile file;
    CPersistentStore out(file, true);
    out.SetFileVersion(CPersistentStore::kCurrentVersion);
    list.Store(out);
}

void ReadFile(const std::uint8_t* data, std::size_t size)
{
    const QString path = g_paletteFolder->filePath(QStringLiteral("fuzz.qzkp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    CM_PaletteList list(false);
    list.AddNewScene(kScene);
    std::vector<CM_Palette*> read;
    try {
        CM_PaletteFileReader(PL_FileSpec(UT_String(path)), &list).GetPaletteList(read);
    } catch (const DB_Exception&) {
        return;
    }
    for (CM_Palette* palette : read) {
        std::unique_ptr<CM_Palette> owned(palette);
        Show(list, *owned);
    }
}

// The seeds: a list record at two versions and exchange files, written by
// the program from palettes of every kind of entry.
void WriteCMPaletteSeed(const QString& path, unsigned char lead, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray(1, static_cast<char>(lead)) + bytes);
}

QByteArray ListRecord(const CM_PaletteList& list, int version)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    store.SetFileVersion(version);
    list.Store(store);
    return QByteArray(reinterpret_cast<const char*>(file.GetBuffer()), file.GetLength());
}

QByteArray Exported(CM_PaletteList& list, const std::vector<CM_ColorId_t>& palettes, const QString& path)
{
    CM_PaletteFileWriter(&list, palettes, PL_FileSpec(UT_String(path))).ExportInFile();
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.remove();
    return bytes;
}

void WriteCMPaletteSeeds(const QString& folder)
{
    CM_PaletteList list(false);
    list.AddNewScene(kScene);
    CM_Palette* wood = list.CreateNewPalette(UT_String("Wood"), UT_String("Day"));
    const CM_StyleId day = wood->GetCurrentStyleId();
    auto* solid = new CM_Color(day, UT_String("Red"), CM_Color::kSolid, CM_ColorId_t(), true);
    solid->AddColorMarker(day, CM_GradientData(0.0, CM_Rgba(255, 0, 0, 255), 0));
    wood->AddColor(solid);
    auto* sky = new CM_Color(day, UT_String("Sky"), CM_Color::kLinearGradient, CM_ColorId_t(), true);
    sky->AddColorMarker(day, CM_GradientData(0.0, CM_Rgba(0, 0, 255, 255), 0));
    sky->AddColorMarker(day, CM_GradientData(0.5, CM_Rgba(0, 255, 0, 128), 0));
    sky->AddColorMarker(day, CM_GradientData(1.0, CM_Rgba(255, 255, 255, 0), 0));
    wood->AddColor(sky);
    auto* texture = new CM_Texture(day, UT_String("Grain"), new BM_PixelMap<BM_PixelRgba32>(3, 2), true);
    wood->AddColor(texture);
    wood->AddColor(new CM_CorrectedColor(1, 1, 1, 0.5, day, &list, solid->m_id));
    wood->Clone(UT_String("Night"));
    CM_Palette* stone = list.CreateNewPalette(UT_String("Stone"), UT_String("Day"));
    auto* shared = new CM_Texture();
    shared->m_name = UT_String("Shared");
    shared->AddNewVersion(stone->GetCurrentStyleId(), texture->GetVersion(day));
    stone->AddColor(shared);

    // Lead bytes: odd for a list record, with the version's index above.
    WriteCMPaletteSeed(folder + "/list_57", 1 | (3 << 1), ListRecord(list, 57));
    WriteCMPaletteSeed(folder + "/list_54", 1 | (1 << 1), ListRecord(list, 54));
    WriteCMPaletteSeed(folder + "/list_empty", 1 | (3 << 1), ListRecord(CM_PaletteList(false), 57));
    const QString scratch = folder + "/scratch.qzkp";
    WriteCMPaletteSeed(folder + "/exchange_two", 0, Exported(list, {wood->GetId(), stone->GetId()}, scratch));
    WriteCMPaletteSeed(folder + "/exchange_shared_texture", 0, Exported(list, {stone->GetId()}, scratch));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Texture swatches are images of the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    g_paletteFolder = new QTemporaryDir;
    // The run's one folder lives until the last input, and goes at exit.
    std::atexit([] { delete g_paletteFolder; });
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        WriteCMPaletteSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1)
        ReadList(data + 1, size - 1, kCMPaletteVersions[(data[0] >> 1) % std::size(kCMPaletteVersions)]);
    else
        ReadFile(data + 1, size - 1);
    return 0;
}
