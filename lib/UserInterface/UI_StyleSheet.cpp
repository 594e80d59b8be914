/*
 * Holds a style sheet as raw text together with the metadata block embedded in it. Loading and
 * setContent both run LoadMetaData, which refills the key table that meta reads and from which the
 * name is taken. The images placeholder stays in the stored text and is replaced only on the way
 * out, by Resolve, so save writes it back unchanged while applyOn sees real paths. Metadata values
 * are the exception, as they are resolved while being read.
 */
#include "UI_StyleSheet.h"

#include "PL_FileSpec.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
const QString kOpenMarker = QStringLiteral("<XRV_METADATA>");
const QString kCloseMarker = QStringLiteral("</XRV_METADATA>");

// UTF-8 when the bytes are valid UTF-8, ISO 8859-1 otherwise.
QString Decode(const QByteArray& bytes)
{
    // Stateless makes a multi-byte sequence cut off at the end count as an error instead of being
    // kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // This cannot fail, since every byte value is a Latin-1 character.
    return QString::fromLatin1(bytes);
}
} // namespace

UI_StyleSheet::UI_StyleSheet(const PL_FileSpec& file)
{
    QString path = file.GetFilePath().ToQString();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The folder keeps its trailing slash, so path can simply append the file name; a path without
    // a slash gives an empty folder. It must be set before LoadMetaData, which resolves values
    // against it.
    m_folder = UT_String(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
    m_fileName = file.GetName(true);
    QFile input(file.GetFilePath().ToQString());
    if (input.open(QIODevice::ReadOnly))
        m_content = UT_String(Decode(input.readAll()));
    LoadMetaData(m_content);
    const UT_String named = meta(UT_String("Name"));
    m_name = named.empty() ? m_fileName : named;
    m_valid = true;
}

UT_String UI_StyleSheet::name(bool localized) const
{
    return localized ? UT_LoadString(m_name, "Localizable") : m_name;
}

UT_String UI_StyleSheet::path(bool full) const
{
    return full ? m_folder + m_fileName : m_folder;
}

UT_String UI_StyleSheet::ImagesFolder() const
{
    QString folder = (m_folder + "images").ToQString();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return UT_String(folder);
}

UT_String UI_StyleSheet::Resolve(const UT_String& text) const
{
    QString resolved = text.ToQString();
    // The folder put in has no trailing slash, so the text after the placeholder has to supply
    // one.
    resolved.replace(QString::fromLatin1(kImagesPlaceholder), ImagesFolder().ToQString());
    return UT_String(resolved);
}

UT_String UI_StyleSheet::content(bool resolved) const
{
    return resolved ? Resolve(m_content) : m_content;
}

UT_String UI_StyleSheet::meta(const UT_String& key) const
{
    const auto it = m_metadata.find(key);
    return it == m_metadata.end() ? UT_String() : it->second;
}

void UI_StyleSheet::setContent(const UT_String& text)
{
    m_content = text;
    LoadMetaData(text);
    const UT_String named = meta(UT_String("Name"));
    // Text without a Name entry keeps the previous name, although its other metadata has already
    // replaced the old.
    if (!named.empty()) {
        m_name = named;
        m_valid = true;
    }
}

bool UI_StyleSheet::save(const UT_String& path) const
{
    if (!m_valid)
        return false;
    // QSaveFile replaces the target only on commit, so a failed write leaves the existing file as
    // it was. The output is UTF-8 even if the text was read as Latin-1.
    QSaveFile output(path.ToQString());
    if (!output.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = m_content.ToQString().toUtf8();
    if (output.write(bytes) != bytes.size()) {
        output.cancelWriting();
        return false;
    }
    return output.commit();
}

void UI_StyleSheet::applyOn(QApplication* application) const
{
    if (application)
        application->setStyleSheet(content(true).ToQString());
}

void UI_StyleSheet::LoadMetaData(const UT_String& text)
{
    m_metadata.clear();
    const QString all = text.ToQString();
    const int start = all.indexOf(kOpenMarker);
    if (start < 0)
        return;
    // The piece parsed includes both markers, which serve as the XML root element. With start 10
    // and end 50 it is 55 characters long, as the closing marker has 15.
    const int end = all.indexOf(kCloseMarker, start);
    if (end < 0)
        return;
    QDomDocument document;
    // A block that is not well-formed gives no entries at all.
    if (!document.setContent(all.mid(start, end + kCloseMarker.size() - start)))
        return;
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull() || element.tagName() != QStringLiteral("META"))
            continue;
        const QString key = element.attribute(QStringLiteral("name"));
        const QString value = element.attribute(QStringLiteral("content"));
        if (key.isEmpty() || value.isEmpty())
            continue;
        // If a name occurs twice, the later entry wins.
        m_metadata[UT_String(key)] = Resolve(UT_String(value));
    }
}
