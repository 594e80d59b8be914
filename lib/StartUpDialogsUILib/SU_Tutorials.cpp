/*
 * Reads the tutorials file once, in the constructor, and keeps the usable entries for access by
 * index.
 */
#include "SU_Tutorials.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>

SU_Tutorials::SU_Tutorials(UT_String const& path) : m_language(InterfaceLanguage())
{
    QDomDocument document;
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return;
    const QString language = m_language.ToQString();
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull() || element.tagName() != QStringLiteral("tutorial"))
            continue;
        // No "lang" attribute means every language. The match is exact, so "en-US" is skipped
        // under "en". Testing before construction spares skipped elements an id and an icon load.
        const QString lang = element.attribute(QStringLiteral("lang"));
        if (!lang.isEmpty() && lang != language)
            continue;
        SU_Tutorial entry(element);
        if (entry.isValid())
            m_tutorials.push_back(entry);
    }
}

SU_Tutorial const* SU_Tutorials::tutorial(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    // The pointer leads into the vector and lives only as long as this object.
    return &m_tutorials[static_cast<std::size_t>(index)];
}

UT_String SU_Tutorials::InterfaceLanguage()
{
    return UT_String(QLocale().language() == QLocale::French ? "fr" : "en");
}
