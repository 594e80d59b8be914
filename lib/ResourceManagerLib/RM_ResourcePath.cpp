#include "RM_ResourcePath.h"

#include "UT_ResourceFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// ".." would reach outside the resources; definition files never need it.
bool LeavesTheFolder(const QString& name)
{
    const QStringList parts = name.split(u'/');
    return parts.contains(QStringLiteral(".."));
}

QString ExecutablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

UT_String RM_GetResourcePath(const UT_String& name)
{
    // The text after the last "/" is the file, the text before it the folder.
    const QString relative = name.ToQString();
    const QString file = relative.mid(relative.lastIndexOf(u'/') + 1);
    if (file.isEmpty() || LeavesTheFolder(relative))
        return UT_String();
    // Joined as text, so that a name starting with "/" stays inside too.
    const QString path = QString::fromStdString(UT_ResourceFolder::Path()) + QStringLiteral("/") + relative;
    if (!QFileInfo::exists(path))
        return UT_String();
    return UT_String(QDir::cleanPath(path));
}

UT_String RM_StyleSheetPath()
{
    return UT_String(UT_ResourceFolder::Path()) + "/Theme/";
}

UT_String RM_TutorialPath()
{
    // The binary's folder plays the bundle: the tutorials sit beside it.
    QDir dir = QFileInfo(ExecutablePath()).absoluteDir();
    dir.cdUp();
    return UT_String(dir.path()) + "/Tutorials/";
}

UT_String RM_InsertBeforeExtension(const UT_String& name, const UT_String& insert)
{
    const UT_String::size_type slash = name.rfind(u'/');
    const UT_String::size_type dot = name.rfind(u'.');
    if (dot == UT_String::npos || (slash != UT_String::npos && dot < slash))
        return name + insert;
    UT_String result = name;
    result.insert(dot, insert);
    return result;
}
