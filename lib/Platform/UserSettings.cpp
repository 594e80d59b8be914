/*
 * Keeps typed settings in one INI file per scope. The read, write and delete functions pass a
 * callable to WithScope, which runs it on the ScopeFile a Batch holds open, or else on a temporary
 * one. ScopeFile turns section and entry into an escaped QSettings key, and Decode sorts what
 * comes back into number, text or data, so that a getter can fall back to its default when the
 * kind differs. The array g_open is the state shared between a Batch and the calls made while it
 * lives.
 */
#include "UserSettings.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <limits>
#include <memory>
#include <optional>

namespace {

// The application's own file inside a configuration folder.
const QString kDomainFile = QStringLiteral("Celvane/Celvane.ini");

// Texts carry a leading apostrophe so that the text "12" and the number 12
// stay apart in the untyped INI format; a value without it that is not a
// number (written by hand) is read as text too.
constexpr QChar kTextMark = u'\'';

QString g_userFolder;
QString g_machineFolder;

// Takes the text before the first colon, so "/a:/b" gives "/a". An unset or empty variable, or one
// that starts with a colon, leads to /etc/xdg.
QString DefaultMachineFolder()
{
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    const QString first = dirs.section(u':', 0, 0);
    return first.isEmpty() ? QStringLiteral("/etc/xdg") : first;
}

QString FolderOf(UserSettings::hKey scope)
{
    if (scope == UserSettings::kUser)
        return g_userFolder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   : g_userFolder;
    return g_machineFolder.isEmpty() ? DefaultMachineFolder() : g_machineFolder;
}

// QSettings takes "/" and "\" as group separators; escaping them (and the
// escape character) keeps every section and entry name one key.
QString EscapeKey(const UT_String& name)
{
    // One pass over the original characters, so inserted percent signs are not escaped again.
    // "a/b" becomes "a%2Fb", while a name that already reads "a%2Fb" becomes "a%252Fb" and stays a
    // different key.
    QString key;
    for (const QChar c : name.ToQString()) {
        if (c == u'%')
            key += QStringLiteral("%25");
        else if (c == u'/')
            key += QStringLiteral("%2F");
        else if (c == u'\\')
            key += QStringLiteral("%5C");
        else
            key += c;
    }
    return key;
}

struct Address
{
    QString section;
    QString entryKey; // "section/entry", or empty for a top-level value
};

Address AddressOf(const UT_String& section, const UT_String& entry)
{
    Address a{EscapeKey(section), QString()};
    if (!entry.empty())
        a.entryKey = a.section + QChar(u'/') + EscapeKey(entry);
    return a;
}

struct StoredValue
{
    enum Kind { Number, Text, Data } kind;
    int number = 0;
    QString text;
    QByteArray data;
};

// QSettings restores a stored byte array as QByteArray, while numbers and texts both come back as
// strings and are told apart by content: "12" is the number 12, "'12" the text "12".
std::optional<StoredValue> Decode(const QVariant& raw)
{
    if (raw.typeId() == QMetaType::QByteArray)
        return StoredValue{StoredValue::Data, 0, {}, raw.toByteArray()};
    if (raw.typeId() != QMetaType::QString)
        return std::nullopt; // a list or another form written by hand
    const QString s = raw.toString();
    if (s.startsWith(kTextMark))
        return StoredValue{StoredValue::Text, 0, s.mid(1), {}};
    bool ok = false;
    // Parsed wider than int so that the range is checked before narrowing: "3000000000" parses but
    // does not fit an int, and falls through to text.
    const qlonglong n = s.toLongLong(&ok, 10);
    if (ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        return StoredValue{StoredValue::Number, static_cast<int>(n), {}, {}};
    return StoredValue{StoredValue::Text, 0, s, {}};
}

class ScopeFile
{
public:
    // A batched file writes only when asked to (Flush); others after every change.
    ScopeFile(UserSettings::hKey scope, bool batched)
        : m_settings(UserSettings::StoreFile(scope).ToQString(), QSettings::IniFormat), m_batched(batched)
    {
    }

    std::optional<StoredValue> Read(const UT_String& section, const UT_String& entry)
    {
        if (section.empty())
            return std::nullopt;
        const Address a = AddressOf(section, entry);
        const QString key = a.entryKey.isEmpty() ? a.section : a.entryKey;
        // A section holding a plain value has no entries.
        if (!a.entryKey.isEmpty() && m_settings.contains(a.section))
            return std::nullopt;
        // contains is true for a stored value but not for a group, so a dictionary section asked
        // for with an empty entry counts as missing.
        if (!m_settings.contains(key))
            return std::nullopt;
        return Decode(m_settings.value(key));
    }

    // A section is either a plain value or a dictionary, so the other form is removed before the
    // new value is set. The value must be a QString or a QByteArray, the two types Decode accepts.
    bool Write(const UT_String& section, const UT_String& entry, const QVariant& value)
    {
        if (section.empty())
            return false;
        const Address a = AddressOf(section, entry);
        if (a.entryKey.isEmpty()) {
            m_settings.remove(a.section); // a dictionary there is replaced
            m_settings.setValue(a.section, value);
        } else {
            if (m_settings.contains(a.section))
                m_settings.remove(a.section); // so is a plain value
            m_settings.setValue(a.entryKey, value);
        }
        return Changed();
    }

    bool Delete(const UT_String& section, const UT_String& entry)
    {
        // QSettings::remove with an empty key would clear the whole file, so an empty section has
        // to stop here.
        if (section.empty())
            return false;
        const Address a = AddressOf(section, entry);
        if (a.entryKey.isEmpty())
            m_settings.remove(a.section);
        else if (!m_settings.contains(a.section))
            m_settings.remove(a.entryKey);
        return Changed();
    }

    bool Flush()
    {
        // sync also takes in changes made to the file from outside, and status covers a malformed
        // file as well as a failed write.
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

private:
    // In a batch the short circuit skips Flush, so true says no more than that the change is held
    // in memory.
    bool Changed() { return m_batched || Flush(); }

    QSettings m_settings;
    bool m_batched;
};

// The file a batch holds open for each scope, and how many batches hold it.
struct OpenScope
{
    std::unique_ptr<ScopeFile> file;
    int batches = 0;
};
OpenScope g_open[2];

// Runs `use` on the scope's open file, or on one opened for this call.
template <class Use> auto WithScope(UserSettings::hKey scope, Use use)
{
    // Going through the batch's own object lets a read see changes that are not on disk yet.
    if (ScopeFile* open = g_open[scope].file.get())
        return use(*open);
    ScopeFile file(scope, false);
    return use(file);
}

QString EncodeText(const UT_String& text)
{
    return kTextMark + text.ToQString();
}

} // namespace

void UserSettings::SetStoreFolders(const UT_String& userFolder, const UT_String& machineFolder)
{
    // The path is worked out when a ScopeFile is built, so a batch already open keeps its earlier
    // file.
    g_userFolder = userFolder.ToQString();
    g_machineFolder = machineFolder.ToQString();
}

UT_String UserSettings::StoreFile(hKey scope)
{
    return UT_String(QDir(FolderOf(scope)).filePath(kDomainFile));
}

// m_outermost is taken before the count goes up: the first batch of a scope sees 0 and opens the
// file, a nested one sees 1 or more and shares it.
UserSettings::Batch::Batch(hKey scope) : m_scope(scope), m_outermost(g_open[scope].batches == 0)
{
    if (m_outermost)
        g_open[scope].file = std::make_unique<ScopeFile>(scope, true);
    ++g_open[scope].batches;
}

UserSettings::Batch::~Batch()
{
    // Commit needs the file open, so it runs before the count drops. Its result is lost here; a
    // caller that must know of a failed write calls Commit itself.
    if (m_outermost)
        Commit();
    if (--g_open[m_scope].batches == 0)
        g_open[m_scope].file.reset();
}

bool UserSettings::Batch::Commit()
{
    return !m_outermost || g_open[m_scope].file->Flush();
}

int PL_ReadUserSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                       const UT_String& entry, int defaultValue)
{
    const auto v = WithScope(scope, [&](ScopeFile& f) { return f.Read(section, entry); });
    return v && v->kind == StoredValue::Number ? v->number : defaultValue;
}

UT_String PL_ReadUserSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                             const UT_String& entry, const UT_String& defaultValue)
{
    const auto v = WithScope(scope, [&](ScopeFile& f) { return f.Read(section, entry); });
    return v && v->kind == StoredValue::Text ? UT_String(v->text) : defaultValue;
}

PL_FileSpec PL_ReadUserPathSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                                   const UT_String& entry, const PL_FileSpec& defaultValue)
{
    const auto v = WithScope(scope, [&](ScopeFile& f) { return f.Read(section, entry); });
    if (!v || v->kind != StoredValue::Data)
        return defaultValue;
    const PL_FileSpec::SavableID id(v->data.constData(), static_cast<unsigned long>(v->data.size()));
    PL_FileSpec file;
    if (file.IFileSpec(id, nullptr) != 0)
        return PL_FileSpec();
    return file;
}

std::string PL_ReadUserBinarySetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                                     const UT_String& entry, const std::string& defaultValue)
{
    const auto v = WithScope(scope, [&](ScopeFile& f) { return f.Read(section, entry); });
    return v && v->kind == StoredValue::Text ? FromHex(UT_String(v->text)) : defaultValue;
}

bool PL_WriteUserSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                         const UT_String& entry, int value)
{
    // Stored as a string because Decode turns away an int variant, which a read in the same batch
    // could otherwise meet before the value has passed through the file.
    return WithScope(scope, [&](ScopeFile& f) { return f.Write(section, entry, QString::number(value)); });
}

bool PL_WriteUserSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                         const UT_String& entry, const UT_String& value)
{
    return WithScope(scope, [&](ScopeFile& f) { return f.Write(section, entry, EncodeText(value)); });
}

bool PL_WriteUserPathSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                             const UT_String& entry, const PL_FileSpec& file)
{
    PL_FileSpec::SavableID id;
    if (file.GetSavableID(id, nullptr) != 0)
        return true;
    const QByteArray data(reinterpret_cast<const char*>(id.data()), static_cast<qsizetype>(id.size()));
    return WithScope(scope, [&](ScopeFile& f) { return f.Write(section, entry, data); });
}

bool PL_WriteUserBinarySetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                               const UT_String& entry, const std::string& bytes)
{
    // The text mark matters for bytes such as 0x12 0x34: their hex "1234" would otherwise be read
    // as a number, and PL_ReadUserBinarySetting would give its default.
    return WithScope(scope, [&](ScopeFile& f) { return f.Write(section, entry, EncodeText(ToHex(bytes))); });
}

bool PL_DeleteUserSetting(UserSettings::hKey scope, const UT_String&, const UT_String& section,
                          const UT_String& entry)
{
    return WithScope(scope, [&](ScopeFile& f) { return f.Delete(section, entry); });
}

UT_String ToHex(const std::string& bytes)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    UT_String hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would give a negative index. Byte 0xE9
        // becomes 233, which splits into 14 and 9, so "E9".
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

namespace {
// Does no range check: "f" is 102, its upper case 70, and minus 55 gives 15, but "G" gives 16 and
// a character below "0" wraps to a large unsigned value. FromHex cuts the sum to one byte.
unsigned HexDigitValue(char16_t c)
{
    if (c > u'9') {
        const char16_t upper = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
        return static_cast<unsigned>(upper) - 55u;
    }
    return static_cast<unsigned>(c) - static_cast<unsigned>(u'0');
}
} // namespace

std::string FromHex(const UT_String& hex)
{
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Comparing i + 1 avoids subtracting from an unsigned size, which would wrap for an empty
    // text. "ABC" yields the single byte 0xAB.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(((HexDigitValue(hex[i]) << 4) + HexDigitValue(hex[i + 1])) & 0xFFu);
    return bytes;
}
