#pragma once
// Finds the actions that can never be enabled: an action is enabled only when
// an object of the chain of command has its slot, so a slot that no class
// declares in a slots section greys its items for good, and a menu element
// naming an action the definitions lack shows nothing. Reads the program's
// headers as text (the classes are in every library, most of them never made
// by a test) and the toolkit's own classes through their meta-objects.

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <vector>

class UI_SlotAudit
{
public:
    // The slots one header declares: every method first named on a line of a
    // "slots" section, up to the next access label or class.
    void AddHeaderText(const QString& text)
    {
        static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression label(
            QStringLiteral(R"(^\s*(?:(public|protected|private)\s*(Q_SLOTS|slots)?|Q_SIGNALS|signals)\s*:)"));
        static const QRegularExpression classStart(QStringLiteral(R"(^\s*(class|struct)\s+\w)"));
        static const QRegularExpression method(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
        QString code = text;
        code.remove(comments);
        bool inSlots = false;
        for (const QString& line : code.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch access = label.match(line);
            if (access.hasMatch()) {
                inSlots = !access.captured(2).isEmpty();
                continue;
            }
            if (classStart.match(line).hasMatch())
                inSlots = false;
            if (!inSlots)
                continue;
            const QRegularExpressionMatch name = method.match(line);
            if (name.hasMatch())
                m_slots.insert(name.captured(1));
        }
    }

    // Every header under the folder, leaving out the tests, benchmarks and
    // fuzz targets (their stand-ins are not the program's classes).
    int AddHeadersUnder(const QString& folder)
    {
        int read = 0;
        QDirIterator it(folder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QStringLiteral("/tests/")) || path.contains(QStringLiteral("/bench/")) ||
                path.contains(QStringLiteral("/fuzz/")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            AddHeaderText(QString::fromUtf8(file.readAll()));
            ++read;
        }
        return read;
    }

    void AddMetaObject(const QMetaObject& meta)
    {
        for (int i = 0; i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Slot)
                m_slots.insert(QString::fromLatin1(method.name()));
        }
    }

    bool IsDeclared(const QString& slot) const { return m_slots.count(slot) > 0; }

    // The action definitions: each id with the name of its slot. What cannot
    // be read is reported.
    std::vector<std::string> ReadActions(const QString& path)
    {
        std::vector<std::string> problems;
        QDomDocument document;
        if (!Read(path, document, problems))
            return problems;
        const QDomNodeList actions = document.elementsByTagName(QStringLiteral("action"));
        for (int i = 0; i < actions.size(); ++i) {
            const QDomElement action = actions.at(i).toElement();
            const QString id = action.attribute(QStringLiteral("id"));
            const QString slot = action.attribute(QStringLiteral("slot"));
            m_actions[id] = slot.left(slot.indexOf(QLatin1Char('(')));
        }
        return problems;
    }

    // Every defined action whose slot no class declares.
    std::vector<std::string> CheckActionSlots() const
    {
        std::vector<std::string> problems;
        for (const auto& [id, slot] : m_actions)
            if (!IsDeclared(slot))
                problems.push_back("action \"" + id.toStdString() + "\": no class declares the slot \"" +
                                   slot.toStdString() + "()\"");
        return problems;
    }

    // Every element of a menu, toolbar or context-menu file whose action is
    // not defined.
    std::vector<std::string> CheckElements(const QString& path) const
    {
        std::vector<std::string> problems;
        QDomDocument document;
        if (!Read(path, document, problems))
            return problems;
        const QDomNodeList elements = document.elementsByTagName(QStringLiteral("element"));
        for (int i = 0; i < elements.size(); ++i) {
            const QString id = elements.at(i).toElement().attribute(QStringLiteral("action"));
            if (!id.isEmpty() && m_actions.count(id) == 0)
                problems.push_back(QFileInfo(path).fileName().toStdString() +
                                   ": element of the undefined action \"" + id.toStdString() + "\"");
        }
        return problems;
    }

    std::size_t ActionCount() const { return m_actions.size(); }

private:
    static bool Read(const QString& path, QDomDocument& document, std::vector<std::string>& problems)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
            problems.push_back("cannot read " + path.toStdString());
            return false;
        }
        return true;
    }

    std::set<QString> m_slots;
    std::map<QString, QString> m_actions;
};
