/*
 * Builds list entries from plain values or from an XML element, and classifies their targets. The
 * element constructor resolves variables first, because the fallback icon and tool tip depend on
 * the finished target. Each constructor here draws a fresh id from NextID.
 */
#include "SU_Tutorial.h"

#include "RM_ResourcePath.h"
#include "UI_FileIconProvider.h"

#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
constexpr int kIconSize = 16;

// A missing tag yields empty text, since null nodes pass through the chain. The search covers all
// descendants, not just direct children.
QString FirstText(QDomElement const& element, const char* tag)
{
    return element.elementsByTagName(QString::fromUtf8(tag)).item(0).toElement().text();
}

// The element's children written out as XML, so markup reaches the tool tip.
QString InnerXml(QDomElement const& element)
{
    QString xml;
    QTextStream stream(&xml);
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        child.save(stream, 0);
    stream.flush();
    return xml.trimmed();
}

QPixmap LoadIcon(UT_String const& path)
{
    // An unreadable file gives a null pixmap, returned as it is. Scaling keeps proportions, so 64
    // by 32 becomes 16 by 8.
    QPixmap icon(path.ToQString());
    if (!icon.isNull() && icon.size() != QSize(kIconSize, kIconSize))
        icon = icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return icon;
}

bool StartsWith(UT_String const& text, const char* prefix)
{
    return text.ToQString().startsWith(QString::fromUtf8(prefix), Qt::CaseSensitive);
}
} // namespace

int SU_Tutorial::NextID()
{
    static int counter = 0;
    return counter++;
}

// Even a blank entry uses up an id; assigning another entry to it replaces that id.
SU_Tutorial::SU_Tutorial() : m_id(NextID()) {}

SU_Tutorial::SU_Tutorial(UT_String const& caption, UT_String const& target, UT_String const& tooltip,
                         UT_String const& application, QPixmap const& icon)
    : m_id(NextID()), m_caption(caption), m_target(target), m_tooltip(tooltip), m_application(application),
      m_icon(icon)
{
}

SU_Tutorial::SU_Tutorial(QDomElement const& element) : m_id(NextID())
{
    m_caption = UT_String(FirstText(element, "caption"));
    m_target = ResolveVariables(UT_String(FirstText(element, "target")));
    m_application = UT_String(FirstText(element, "application"));

    const QDomElement icon = element.elementsByTagName(QStringLiteral("icon")).item(0).toElement();
    // An icon element that is present decides the matter: if its image cannot be loaded, the icon
    // stays null and the provider is not asked.
    if (!icon.isNull()) {
        m_icon = LoadIcon(ResolveVariables(UT_String(icon.text())));
    } else {
        UI_FileIconProvider provider;
        m_icon = isTargetURL() ? provider.webPagePixmap() : provider.pixmap(QFileInfo(m_target.ToQString()));
    }

    const QDomElement tooltip = element.elementsByTagName(QStringLiteral("tooltip")).item(0).toElement();
    // Only an absent element falls back to the target; an empty one gives an empty tool tip.
    m_tooltip = tooltip.isNull() ? m_target : UT_String(InnerXml(tooltip));
}

bool SU_Tutorial::isTargetURL() const
{
    return StartsWith(m_target, "http://") || StartsWith(m_target, "https://");
}

bool SU_Tutorial::isTargetAppFile() const
{
    const QString target = m_target.ToQString();
    return target.endsWith(QStringLiteral(".qzp"), Qt::CaseSensitive) ||
           target.endsWith(QStringLiteral(".QZP"), Qt::CaseSensitive);
}

bool SU_Tutorial::isValid() const
{
    return isTargetURL() || QFile::exists(m_target.ToQString());
}

UT_String SU_Tutorial::ResolveVariables(UT_String const& text)
{
    QString resolved = text.ToQString();
    resolved.replace(QStringLiteral("$TUTO"), RM_TutorialPath().ToQString());
    if (resolved.contains(QStringLiteral("$RES"))) {
        // The marker is cut out and the whole remainder is looked up: "$RES/icons/a.png" asks for
        // "/icons/a.png".
        resolved.remove(QStringLiteral("$RES"));
        resolved = RM_GetResourcePath(UT_String(resolved)).ToQString();
    }
    // The help page replaces the entire text, including anything written around "$HELP".
    if (resolved.contains(QStringLiteral("$HELP")))
        resolved = RM_GetResourcePath(UT_String("English.lproj/help/full/wwhelp.htm")).ToQString();
    return UT_String(resolved);
}
