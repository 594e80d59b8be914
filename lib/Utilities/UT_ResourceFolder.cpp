/*
 * Works out the resource folder anew on each call: first the path set by SetPath, then the
 * environment variable, then the folder beside the binary.
 */
#include "UT_ResourceFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
std::string& Override()
{
    // Built at first use, so SetPath works even while other static objects are being initialised.
    static std::string path;
    return path;
}
} // namespace

std::string UT_ResourceFolder::Path()
{
    if (!Override().empty())
        return Override();
    const QByteArray env = qgetenv("CELVANE_RESOURCES");
    if (!env.isEmpty())
        return env.toStdString();
    // Beside the binary; before the application object exists, beside /proc/self/exe.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QFileInfo("/proc/self/exe").canonicalPath();
    return QDir(dir).filePath("resources").toStdString();
}

void UT_ResourceFolder::SetPath(const std::string& path)
{
    Override() = path;
}

std::string UT_ResourceFolder::File(const std::string& relativeName)
{
    return Path() + "/" + relativeName;
}
