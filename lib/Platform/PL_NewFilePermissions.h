#pragma once
// The permissions a file made for the user gets: read and write for all that
// the process's file mode mask leaves. A file written under a temporary name
// (made readable by its owner alone) takes them before it replaces the one
// the user asked for.

#include <QFileDevice>

QFileDevice::Permissions PL_NewFilePermissions();
