/*
 * Turns a form file into widgets. LoadForm opens the resource and hands it to a loader, whose
 * load() calls createWidget for the widgets the form names; that searches the built-in classes,
 * then the registered ones, and leaves the rest to QUiLoader. Both tables are static and shared by
 * all loaders, so a class must be registered before a form that uses it is loaded.
 */
#include "UI_WidgetFactory.h"

#include "GUT_ActionComboBox.h"
#include "GUT_LineEdit.h"
#include "GUT_SpinBox.h"
#include "RM_ResourcePath.h"
#include "TUComboBox.h"
#include "UI_ColorLabel.h"
#include "UI_DragListBox.h"
#include "UI_HotKeyButton.h"
#include "UI_OKCancelButtons.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTextEdit>

#include <map>
#include <memory>

namespace {
// For constructors that are given no name; findChild and the form's connections reach a widget by
// its object name.
template <class W> W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

using Creator = UI_WidgetFactory::Creator;

// The classes this library knows, including the Qt 6 counterparts of the Qt 3
// widgets that forms name.
const std::map<QString, Creator>& BuiltInClasses()
{
    // The "QLineEdit" and "QSpinBox" entries take precedence over the toolkit's own classes. The
    // bytes of n.toUtf8() live only until the constructor returns, so a constructor must not keep
    // the pointer.
    static const std::map<QString, Creator> classes = {
        {QStringLiteral("UI_OKCancelButtons"),
         [](QWidget* p, const QString& n) { return new UI_OKCancelButtons(p, n.toUtf8().constData()); }},
        {QStringLiteral("UI_ColorLabel"),
         [](QWidget* p, const QString& n) { return new UI_ColorLabel(p, n.toUtf8().constData()); }},
        {QStringLiteral("UI_DragListBox"),
         [](QWidget* p, const QString& n) { return new UI_DragListBox(p, n.toUtf8().constData()); }},
        {QStringLiteral("UI_HotKeyButton"),
         [](QWidget* p, const QString& n) { return new UI_HotKeyButton(p, n.toUtf8().constData()); }},
        {QStringLiteral("TUComboBox"),
         [](QWidget* p, const QString& n) { return new TUComboBox(false, p, n.toUtf8().constData()); }},
        {QStringLiteral("Q3ButtonGroup"),
         [](QWidget* p, const QString& n) { return Named(new QGroupBox(p), n); }},
        {QStringLiteral("Q3GroupBox"),
         [](QWidget* p, const QString& n) { return Named(new QGroupBox(p), n); }},
        {QStringLiteral("Q3Frame"), [](QWidget* p, const QString& n) { return Named(new QFrame(p), n); }},
        {QStringLiteral("Q3TextEdit"),
         [](QWidget* p, const QString& n) { return Named(new QTextEdit(p), n); }},
        {QStringLiteral("Q3ListBox"),
         [](QWidget* p, const QString& n) { return Named(new QListWidget(p), n); }},
        {QStringLiteral("Q3WidgetStack"),
         [](QWidget* p, const QString& n) { return Named(new QStackedWidget(p), n); }},
        {QStringLiteral("QLineEdit"), [](QWidget* p, const QString& n) { return new GUT_LineEdit(p, n); }},
        {QStringLiteral("GUT_SpinBox"),
         [](QWidget* p, const QString& n) { return Named(new GUT_SpinBox(p), n); }},
        {QStringLiteral("GUT_ActionComboBox"),
         [](QWidget* p, const QString& n) { return Named(new GUT_ActionComboBox(p), n); }},
        {QStringLiteral("QSpinBox"), [](QWidget* p, const QString& n) { return new GUT_SpinBox(p, n); }},
    };
    return classes;
}

std::map<QString, Creator>& RegisteredClasses()
{
    // Built on first use, so a registration made by another source file's static initialiser finds
    // it ready.
    static std::map<QString, Creator> classes;
    return classes;
}
} // namespace

UI_WidgetFactory::UI_WidgetFactory(QObject* parent) : QUiLoader(parent) {}

// A form's "QLineEdit" becomes a GUT_LineEdit from the first table; a "QLabel" is not in it and
// reaches the base class unless registered.
QWidget* UI_WidgetFactory::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    const auto& builtIn = BuiltInClasses();
    if (auto it = builtIn.find(className); it != builtIn.end())
        return it->second(parent, name);
    const auto& registered = RegisteredClasses();
    if (auto it = registered.find(className); it != registered.end())
        return it->second(parent, name);
    return QUiLoader::createWidget(className, parent, name);
}

// Built-in names and empty creators are ignored without a report; calling an empty std::function
// would throw in the middle of a form load.
void UI_WidgetFactory::RegisterClass(const QString& className, Creator creator)
{
    if (BuiltInClasses().count(className) || !creator)
        return;
    RegisteredClasses()[className] = std::move(creator);
}

void UI_WidgetFactory::UnregisterClass(const QString& className)
{
    RegisteredClasses().erase(className);
}

QWidget* UI_WidgetFactory::LoadForm(const char* formPath, QWidget* parent, QString* fault)
{
    const UT_String path = RM_GetResourcePath(UT_String(formPath));
    QFile file(path.ToQString());
    // An empty path is tested first, so no open is tried for it and the reason is "missing";
    // otherwise the file's own error is given.
    if (path.empty() || !file.open(QIODevice::ReadOnly)) {
        if (fault)
            *fault = path.empty() ? QStringLiteral("missing") : file.errorString();
        return nullptr;
    }
    // One loader serves the forms one after the other: making a loader reads
    // the toolkit's folder of designer plug-ins and loads what it finds. A
    // form loaded while another is (by a widget of that form) takes a loader
    // of its own, and a loader that reported anything is not used again, so
    // that no state of one load reaches the next.
    static QPointer<UI_WidgetFactory> s_shared;
    static bool s_sharedBusy = false;
    std::unique_ptr<UI_WidgetFactory> own;
    UI_WidgetFactory* factory = nullptr;
    // Without an application object nothing could own the shared loader, so such a load also gets
    // its own.
    const bool shared = !s_sharedBusy && QCoreApplication::instance();
    if (shared) {
        // The QPointer turns null when the application deletes its child or the code below does;
        // the next load then makes a new loader.
        if (!s_shared)
            s_shared = new UI_WidgetFactory(QCoreApplication::instance());
        factory = s_shared;
        s_sharedBusy = true;
    } else {
        own = std::make_unique<UI_WidgetFactory>();
        factory = own.get();
    }
    QWidget* top = factory->load(&file, parent);
    // Copied before the loader may be deleted. A message can accompany a form that did load: the
    // shared loader is then dropped, yet the widget is returned and fault stays untouched.
    const QString error = factory->errorString();
    if (shared) {
        s_sharedBusy = false;
        if (!error.isEmpty())
            delete s_shared;
    }
    if (!top && fault)
        *fault = error;
    return top;
}
