/*
 * Opens a definition file for the loaders and decides by platform and product which entries apply.
 * The error texts are put together from kind, and every failure here leaves through
 * RM_DefinitionError, so a caller that gets a root element back knows the file was parsed and has
 * the expected root tag.
 */
#include "RM_DefinitionFile.h"

#include "RM_ResourcePath.h"

#include <QFile>

#include <stdexcept>

bool RM_IsOnValidPlatform(const QDomElement& element)
{
    const QString platform = element.attribute(QStringLiteral("platform"));
    // The match is exact and case-sensitive: "linux" is kept, while "Linux" or a list such as
    // "linux,macos" is skipped.
    return platform.isEmpty() || platform == QLatin1String(kRM_Platform);
}

bool RM_IsValidProduct(const QDomElement& element)
{
    const QString product = element.attribute(QStringLiteral("product"));
    return product.isEmpty() || product == QLatin1String(kRM_Product);
}

bool RM_PassesFilters(const QDomElement& element)
{
    return RM_IsOnValidPlatform(element) && RM_IsValidProduct(element);
}

void RM_DefinitionError(const std::string& text)
{
    throw std::runtime_error(text);
}

QDomElement RM_OpenDefinitionFile(const UT_String& name, const char* kind, const QString& rootName,
                                  QDomDocument& document)
{
    // With kind "menu" this gives "menu definition file", which all three error texts contain.
    const std::string what = std::string(kind) + " definition file";
    const UT_String path = RM_GetResourcePath(name);
    QFile file(path.ToQString());
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        RM_DefinitionError("cannot open " + what);
    const bool parsed = static_cast<bool>(document.setContent(&file));
    file.close();
    if (!parsed)
        RM_DefinitionError("error while parsing " + what);
    QDomElement root = document.documentElement();
    if (root.tagName() != rootName)
        RM_DefinitionError("error while parsing " + what + ", invalid root element");
    return root;
}
