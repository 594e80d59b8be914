/*
 * Finds interface texts by asking a list of Qt translators in order, the chosen language's before
 * the fallback's. SetLanguage and Reload only mark that list stale; the next Lookup rebuilds it,
 * so files are not read until a text is wanted.
 */
#include "UT_StringTables.h"

#include "UT_ResourceFolder.h"

#include <QDir>
#include <QLocale>
#include <QTranslator>

#include <map>
#include <vector>

namespace {
constexpr char kFallbackLanguage[] = "en";
}

struct UT_StringTables::Impl
{
    std::string language;
    bool loaded = false;
    // Compiled tables of the chosen language first, then of the fallback.
    std::vector<std::unique_ptr<QTranslator>> translators;

    void LoadLanguage(const std::string& lang)
    {
        const QDir dir(QString::fromStdString(UT_ResourceFolder::File("strings/" + lang)));
        const QStringList files = dir.entryList({"*.qm"}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(dir.filePath(file)))
                translators.push_back(std::move(translator));
        }
    }

    void EnsureLoaded()
    {
        if (loaded)
            return;
        // Set before reading, so a missing folder or an unreadable file is not tried again at each
        // lookup, only after SetLanguage or Reload.
        loaded = true;
        translators.clear();
        LoadLanguage(language);
        if (language != kFallbackLanguage)
            LoadLanguage(kFallbackLanguage);
    }
};

UT_StringTables::UT_StringTables() : m_impl(std::make_unique<Impl>())
{
    SetLanguage("");
}

UT_StringTables::~UT_StringTables() = default;

UT_StringTables& UT_StringTables::Instance()
{
    static UT_StringTables tables;
    return tables;
}

void UT_StringTables::SetLanguage(const std::string& language)
{
    std::string lang = language;
    if (lang.empty()) {
        // A system locale named fr_CA gives fr: section keeps what stands before the first
        // underscore.
        lang = QLocale::system().name().section('_', 0, 0).toStdString();
        if (lang.empty() || lang == "C")
            lang = kFallbackLanguage;
    }
    m_impl->language = lang;
    m_impl->loaded = false;
}

std::string UT_StringTables::Language() const
{
    return m_impl->language;
}

void UT_StringTables::Reload()
{
    m_impl->loaded = false;
}

std::optional<UT_String> UT_StringTables::Lookup(const UT_String& id, const std::string& table)
{
    m_impl->EnsureLoaded();
    const std::string key = id.utf8();
    for (const auto& translator : m_impl->translators) {
        const QString text = translator->translate(table.c_str(), key.c_str());
        // An empty text counts as not found, so an id left untranslated in the chosen language can
        // still get its fallback text.
        if (!text.isEmpty())
            return UT_String(text);
    }
    return std::nullopt;
}
