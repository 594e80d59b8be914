#pragma once
// What the loaders of the action, menu and toolbar definition files share:
// opening a file of the resources with the loader's own error texts, and the
// platform and product filters. Private to the loaders.

#include "UT_String.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// The platform this build answers to in the "platform" attribute; entries of
// other platforms (the Mac's "macos" among them) are skipped.
inline constexpr const char* kRM_Platform = "linux";
inline constexpr const char* kRM_Product = "full";

// Kept when the attribute is absent, empty, or names this platform.
bool RM_IsOnValidPlatform(const QDomElement& element);
// Kept when the attribute is absent, empty, or "full".
bool RM_IsValidProduct(const QDomElement& element);
bool RM_PassesFilters(const QDomElement& element);

// The root element of a definition file; raises std::runtime_error with
// "cannot open <kind> definition file", "error while parsing <kind>
// definition file" or "..., invalid root element". kind: "action", "menu", "toolbar".
QDomElement RM_OpenDefinitionFile(const UT_String& name, const char* kind, const QString& rootName,
                                  QDomDocument& document);

// A fault of a definition file.
[[noreturn]] void RM_DefinitionError(const std::string& text);
