/*
 * Loads and stores images by moving them between encoded bytes and the library's pixel maps. TGA
 * goes through BM_TgaCodec and other formats through Qt's image readers and writers, with a
 * registry, built on first use, that says which extensions exist. Decode and Encode report failure
 * by throwing; the public Load and Store turn BM_ImageError and bad_alloc into null or false.
 * Loaded images are 24-bit RGB or 32-bit RGBA and belong to the caller.
 */
#include "BM_System.h"

#include "BM_ImageError.h"
#include "BM_PixelMap.h"
#include "BM_RLECompressedGray8Bitmap.h"
#include "BM_TgaCodec.h"
#include "BM_Util.h"
#include "PL_FileSpec.h"
#include "UT_LoadString.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kTga[] = "tga";

// Changes ASCII letters only, so the result does not depend on the locale and other UTF-8 bytes
// pass through untouched.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

// One MIME type and the lower-case extensions that lead to it; jpg and jpeg, for example, share
// one entry.
struct ReaderInfo
{
    std::string description;
    std::string mime;
    std::set<std::string> extensions;
};

// What the platform reads, grouped by the MIME type of each extension, and
// what it writes, keyed by three lower-case letters. Built once.
struct Registry
{
    std::vector<ReaderInfo> readers;
    BM_System::FormatMap formats;
    std::map<std::string, std::string> writers; // key -> platform format name

    Registry()
    {
        QMimeDatabase mimes;
        std::set<std::string> names;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            names.insert(Lower(format.toStdString()));
        // Added by hand because BM_TgaCodec reads it whether or not the platform does; the set
        // absorbs a duplicate.
        names.insert(kTga);
        for (const std::string& name : names) {
            const QMimeType mime = mimes.mimeTypeForFile(QStringLiteral("x.") + QString::fromStdString(name),
                                                         QMimeDatabase::MatchExtension);
            // The default type is what the database answers for an unknown extension. It says
            // nothing about the format and would lump unrelated ones together, so a name such as
            // image/abc is formed instead.
            const bool known = mime.isValid() && !mime.isDefault();
            const std::string mimeName = known ? mime.name().toStdString() : "image/" + name;
            auto reader = std::find_if(readers.begin(), readers.end(),
                                       [&](const ReaderInfo& r) { return r.mime == mimeName; });
            if (reader == readers.end()) {
                std::string description = known ? mime.comment().toStdString() : "";
                if (description.empty())
                    description = Lower(name) + " image";
                readers.push_back({description, mimeName, {}});
                // push_back may have moved the elements, so the iterator from find_if cannot be
                // used any more.
                reader = readers.end() - 1;
            }
            reader->extensions.insert(name);
        }
        // Keyed by description, so MIME types that share a description are merged into one entry.
        for (const ReaderInfo& reader : readers)
            formats[reader.description].insert(reader.extensions.begin(), reader.extensions.end());

        for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
            const std::string name = Lower(format.toStdString());
            // The key is cut to three letters but the value keeps the full name: a platform format
            // "jpeg" is stored under "jpe".
            writers.emplace(name.substr(0, 3), name); // the first writer of a key keeps it
        }
        // Assigned, not emplaced, so that it replaces any platform writer and Encode takes the
        // BM_TgaCodec path.
        writers[kTga] = kTga;
    }
};

const Registry& GetRegistry()
{
    // Constructed once, on the first call, even with several threads. It is never changed
    // afterwards, so the pointers FindWriter returns into it stay valid.
    static const Registry registry;
    return registry;
}

// The writer of an extension: its own key, else its first three letters ("jpeg", "tiff").
const std::string* FindWriter(const std::string& extension)
{
    const auto& writers = GetRegistry().writers;
    const std::string key = Lower(extension);
    auto it = writers.find(key);
    if (it == writers.end() && key.size() > 3)
        it = writers.find(key.substr(0, 3));
    return it == writers.end() ? nullptr : &it->second;
}

BM_Bitmap* MakeResult(const BM_PixelMap<BM_PixelBgra32>& drawn, bool has32Bits, unsigned bits)
{
    // bits = 0 lets the source decide: no alpha gives 24 bits, alpha gives 32. Apart from 24, any
    // other request, even 16, gives 32 bits.
    if (bits == 24 || (bits == 0 && !has32Bits)) {
        auto result = std::make_unique<BM_PixelMap<BM_PixelRgb24>>();
        BM_Util::Convert(*result, drawn);
        return result.release();
    }
    auto result = std::make_unique<BM_PixelMap<BM_PixelRgba32>>();
    BM_Util::Convert(*result, drawn);
    return result.release();
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    // Each byte is widened before the shift; as a plain int, a first byte of 128 or more would be
    // shifted into the sign bit.
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// An icon file's parts, and the entries of its table of contents, declare
// lengths (their 8-byte headers included) that the platform's reader
// allocates before it reads: each must lie within the file and hold its header.
bool IcnsLengthsFit(const unsigned char* bytes, std::size_t size)
{
    if (size < 8 || std::memcmp(bytes, "icns", 4) != 0)
        return false;
    // The smaller of the real size and the size the header declares, so the reads below stay
    // inside the buffer whatever the header says.
    const std::size_t end = std::min<std::size_t>(size, BigEndian32(bytes + 4));
    for (std::size_t at = 8; at + 8 <= end;) {
        const std::size_t length = BigEndian32(bytes + at + 4);
        // A length below 8 could not hold its own header, and 0 would keep the loop from
        // advancing.
        if (length < 8 || length > end - at)
            return false;
        if (std::memcmp(bytes + at, "TOC ", 4) == 0) {
            for (std::size_t entry = at + 8; entry + 8 <= at + length; entry += 8) {
                // An entry repeats the length of a part elsewhere in the file, so it is measured
                // against the whole file, not against the table.
                const std::size_t listed = BigEndian32(bytes + entry + 4);
                if (listed < 8 || listed > end)
                    return false;
            }
        }
        at += length;
    }
    return true;
}

BM_Bitmap* Decode(const unsigned char* bytes, std::size_t size, const std::string& extension, unsigned bits)
{
    // TGA is chosen by the extension alone, before any look at the content.
    if (Lower(extension) == kTga) {
        bool has32Bits = false;
        const auto drawn = BM_TgaCodec::Decode(bytes, size, has32Bits);
        return MakeResult(*drawn, has32Bits, bits);
    }
    // Whatever its extension: the reader goes by the content when the named
    // format cannot read it.
    if (size >= 4 && std::memcmp(bytes, "icns", 4) == 0 && !IcnsLengthsFit(bytes, size))
        throw BM_ImageError("image cannot be read");
    // fromRawData does not copy, so the caller's bytes must stay alive and unchanged until the
    // reader is done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, QByteArray::fromStdString(Lower(extension)));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw BM_ImageError("image cannot be read");
    // Asked before the conversion, because ARGB32 has an alpha channel whatever the source had.
    const bool has32Bits = image.hasAlphaChannel();
    // ARGB32 is blue, green, red, alpha in memory: wrapped without a copy.
    image.convertTo(QImage::Format_ARGB32);
    if (image.isNull())
        throw BM_ImageError("image cannot be converted");
    // Borrows the pixels of the local image; MakeResult converts them into a map of its own before
    // image goes away.
    const BM_PixelMap<BM_PixelBgra32> drawn(image.bits(), static_cast<std::uint32_t>(image.width()),
                                            static_cast<std::uint32_t>(image.height()),
                                            static_cast<std::uint32_t>(image.bytesPerLine()), false);
    return MakeResult(drawn, has32Bits, bits);
}

QImage CopyRows(const BM_UncompressedBitmap& map, QImage::Format format)
{
    QImage out(int(map.GetWidth()), int(map.GetHeight()), format);
    if (out.isNull())
        return out;
    // Copied row by row because the two sides may pad their rows differently. Partial bytes are
    // rounded up: 10 pixels of 1 bit take 2 bytes, 5 pixels of 24 bits take 15.
    const std::size_t used = (std::size_t(map.GetWidth()) * map.GetDepth() + 7) / 8;
    for (std::uint32_t y = 0; y < map.GetHeight(); ++y)
        std::copy_n(map.GetRow(y), used, out.scanLine(int(y)));
    return out;
}

template <class T> QImage ConvertAndCopy(const BM_Bitmap& image, QImage::Format format)
{
    // An image already of the wanted type is copied as it is, without a conversion.
    if (const auto* map = dynamic_cast<const BM_PixelMap<T>*>(&image))
        return CopyRows(*map, format);
    BM_PixelMap<T> converted;
    if constexpr (std::is_same_v<T, BM_PixelGray8>) {
        // Run-length images are not pixel maps of any type, so they are expanded by an overload of
        // their own, and only to grey.
        if (const auto* runs = dynamic_cast<const BM_RLECompressedGray8Bitmap*>(&image)) {
            BM_Util::Convert(converted, *runs);
            return CopyRows(converted, format);
        }
    }
    // The null image tells Encode that the conversion failed.
    if (!BM_Util::Convert(converted, image))
        return QImage();
    return CopyRows(converted, format);
}

// The image as the platform's writers take it: 24-bit colour as RGB, deeper
// colour with its alpha, grey as grey, 1-bit as black (0) and white (1), and
// packed 8-bit pixels through a table that reads them as the conversions do.
QImage ToQImage(const BM_Bitmap& image)
{
    // QImage takes its width and height as int.
    if (image.GetWidth() == 0 || image.GetHeight() == 0 || image.GetWidth() > 0x7FFFFFFF ||
        image.GetHeight() > 0x7FFFFFFF)
        return QImage();
    if (const auto* mono = dynamic_cast<const BM_PixelMap<BM_Pixel1>*>(&image)) {
        QImage out = CopyRows(*mono, QImage::Format_Mono);
        out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        return out;
    }
    // Must be tested by type before the depth is looked at: packed and grey maps both have 8 bits,
    // and a packed one would otherwise be treated as grey.
    if (const auto* packed = dynamic_cast<const BM_PixelMap<BM_Pixel8>*>(&image)) {
        QImage out = CopyRows(*packed, QImage::Format_Indexed8);
        QList<QRgb> table;
        // One entry for each possible byte, made by the library's own pixel conversion, so the
        // pixels can be copied unconverted.
        for (unsigned v = 0; v < 256; ++v) {
            BM_PixelRgb24 rgb{};
            Sg_ConvertPixel(rgb, BM_Pixel8{static_cast<unsigned char>(v)});
            table.push_back(qRgb(rgb.red, rgb.green, rgb.blue));
        }
        out.setColorTable(table);
        return out;
    }
    const unsigned depth = image.GetDepth();
    if (depth < 16)
        return ConvertAndCopy<BM_PixelGray8>(image, QImage::Format_Grayscale8);
    if (depth == 24)
        return ConvertAndCopy<BM_PixelRgb24>(image, QImage::Format_RGB888);
    // Takes the remaining depths, 16 bits and 32 or more; 64-bit pixels are reduced to 8 bits a
    // channel.
    return ConvertAndCopy<BM_PixelBgra32>(image, QImage::Format_ARGB32);
}

bool IsLossy(const std::string& format)
{
    return format == "jpg" || format == "jpeg" || format == "webp";
}

// Callers pass a percentage, or the codec scale on which 1024 is lossless.
int PlatformQuality(unsigned quality)
{
    // 80 stays 80; above 100 the second scale applies, so 512 gives 50, and 1024 or more gives
    // 100.
    if (quality <= 100)
        return int(quality);
    return int(std::min(quality, 1024u) * 100 / 1024);
}

std::vector<unsigned char> Encode(const BM_Bitmap& image, const std::string& format, unsigned quality)
{
    // The TGA path does not use quality.
    if (format == kTga)
        return BM_TgaCodec::Encode(image);
    const QImage q = ToQImage(image);
    if (q.isNull())
        throw BM_ImageError("image cannot be handed to the writer");
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, QByteArray::fromStdString(format));
    // Other formats keep the writer's default, since the setting can mean something else there,
    // such as compression effort for PNG.
    if (IsLossy(format))
        writer.setQuality(PlatformQuality(quality));
    if (!writer.write(q))
        throw BM_ImageError("image cannot be written");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

} // namespace

bool BM_System::Initialize()
{
    // Evaluated on the first call only; later calls return the stored answer.
    static const bool ready =
        !QImageReader::supportedImageFormats().isEmpty() && !QImageWriter::supportedImageFormats().isEmpty();
    return ready;
}

BM_Bitmap* BM_System::Load(const PL_FileSpec& file, unsigned int bits)
{
    if (!Initialize())
        return nullptr;
    const std::int64_t length = file.GetFileLength();
    // Limits the length before it is used to size the buffer; an empty file is refused too.
    if (length <= 0 || length > kMaxFileSize)
        return nullptr;
    std::FILE* stream = file.get_fs("rb");
    if (stream == nullptr)
        return nullptr;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), stream);
    std::fclose(stream);
    // A file that shrank or failed part way is rejected rather than decoded with a tail of zeros.
    if (read != bytes.size())
        return nullptr;
    try {
        // bytes outlives this call, as Decode needs, and the returned map does not refer to it.
        return Decode(bytes.data(), bytes.size(), file.GetExtension().utf8(), bits);
    } catch (const BM_ImageError&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BM_Bitmap* BM_System::Load(const BM_StoredBitmap& stored, unsigned int bits)
{
    if (!Initialize() || stored.GetBuffer() == nullptr)
        return nullptr;
    try {
        // Decoded straight from the stored buffer, which is neither copied nor changed.
        return Decode(stored.GetBuffer(), stored.GetBufferSize(), stored.GetExtension(), bits);
    } catch (const BM_ImageError&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool BM_System::Store(const BM_Bitmap& image, unsigned int quality, BM_StoredBitmap& stored)
{
    if (!Initialize())
        return false;
    // The extension already set in stored selects the format, so the caller has to set it
    // beforehand.
    const std::string* format = FindWriter(stored.GetExtension());
    if (format == nullptr)
        return false;
    try {
        // Encoding comes before Allocate releases the old buffer, so a failed encoding leaves the
        // previous bytes of stored in place.
        const std::vector<unsigned char> bytes = Encode(image, *format, quality);
        if (bytes.empty() || bytes.size() > BM_Bitmap::kMaxBufferSize)
            return false;
        stored.Allocate(static_cast<std::uint32_t>(bytes.size()));
        stored.CopyBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        return true;
    } catch (const BM_ImageError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool BM_System::Save(const PL_FileSpec& file, const BM_Bitmap& image, const char* extension,
                     unsigned long type)
{
    // The format follows the extension argument, not the name of the file. The quality of 80
    // passed below is a percentage and matters only for lossy formats.
    BM_StoredBitmap stored(extension, static_cast<std::uint32_t>(type));
    if (!file.IsValid() || !Store(image, 80, stored))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile out(file.GetFilePath().ToQString());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = qint64(stored.GetBufferSize());
    if (out.write(reinterpret_cast<const char*>(stored.GetBuffer()), size) != size) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool BM_System::IsFormatSupported(const UT_String& extension)
{
    if (!Initialize())
        return false;
    const std::string key = Lower(extension.utf8());
    // The formats map is built from the readers, so this answers whether an extension can be
    // loaded, not whether it can be stored.
    for (const auto& [description, extensions] : GetRegistry().formats)
        if (extensions.count(key) != 0)
            return true;
    return false;
}

UT_String BM_System::BuildImportFilter(const FormatMap& formats)
{
    // Appends patterns such as "*.jpeg *.jpg" to out. The test for an opening bracket avoids a
    // leading space and lets several formats be added to the same list one after the other.
    auto patterns = [](const std::set<std::string>& extensions, std::string& out) {
        for (const std::string& extension : extensions) {
            // Left out of the dialog text only; it stays in the map, so IsFormatSupported still
            // accepts it.
            if (extension == "pnt")
                continue;
            if (!out.empty() && out.back() != '(')
                out += ' ';
            out += "*." + extension;
        }
    };
    std::string all = " (";
    for (const auto& [description, extensions] : formats)
        patterns(extensions, all);
    // Entries are separated by ";;", as Qt's file dialogs expect: first all formats together, then
    // one entry for each description, and last the entry for all files, which needs no separator.
    UT_String filter =
        UT_LoadString(UT_String("IDS_BM_SUPPORTED_IMAGE_FORMATS"), "BM_Strings") + UT_String(all + ");;");
    for (const auto& [description, extensions] : formats) {
        std::string one = description + " (";
        patterns(extensions, one);
        filter += UT_String(one + ");;");
    }
    return filter + UT_LoadString(UT_String("IDS_BM_ALL_FILES"), "BM_Strings") + UT_String(" (*)");
}

bool BM_System::GetExtensionAndFilterForImport(UT_String& extension, UT_String& filter)
{
    // Set even when the call goes on to return false; filter is written only on success.
    extension = UT_String("bmp");
    const FormatMap& formats = GetRegistry().formats;
    if (formats.empty())
        return false;
    filter = BuildImportFilter(formats);
    return true;
}

bool BM_System::GetExtensionAndFilterForImport(FormatMap& formats)
{
    // Hands out a copy, so the caller can change it without touching the shared registry.
    formats = GetRegistry().formats;
    return true;
}

bool BM_System::GetMimeTypeFromExtension(const std::string& extension, std::string& mime)
{
    if (extension.empty())
        return false;
    const std::string key = Lower(extension);
    for (const ReaderInfo& reader : GetRegistry().readers) {
        if (reader.extensions.count(key) != 0) {
            // Can be a formed name such as image/abc when the MIME database does not know the
            // extension. For an unlisted extension mime is left unchanged.
            mime = reader.mime;
            return true;
        }
    }
    return false;
}
