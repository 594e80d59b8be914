#pragma once
// Why the Ruffle check's npm packages are missing from its folder, as the
// install step (Flash/tests/outside/install-ruffle.sh) left it: the cases
// that play movies in Ruffle fail with this, the others need no npm.

#include <QFile>
#include <QString>

#include <string>

inline std::string RuffleInstallFailure(const QString& folder)
{
    QFile failure(folder + QStringLiteral("/npm-failure.txt"));
    if (failure.open(QIODevice::ReadOnly))
        return failure.readAll().toStdString();
    return "its npm packages were never installed into " + folder.toStdString() +
           " (the test FlashOutsideTests_npm installs them)";
}
