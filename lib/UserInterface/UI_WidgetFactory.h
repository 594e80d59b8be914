#pragma once
// The form loader: creates the program's own widget classes (and the Qt 6
// counterparts of the Qt 3 widgets of the forms) by class name; any other
// class is the toolkit's. Every plain line edit and spin box of a form becomes
// the program's own kind. Libraries above this one register their widget
// classes as they are built.

#include <QUiLoader>

#include <functional>

class UI_WidgetFactory : public QUiLoader
{
    Q_OBJECT
public:
    // Makes a widget with the parent and the object name of the form.
    using Creator = std::function<QWidget*(QWidget* parent, const QString& name)>;

    explicit UI_WidgetFactory(QObject* parent = nullptr);

    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;

    // Called once at start-up; the built-in classes need no setting up.
    static void AddWidgetFactory() {}
    // A registration replaces an earlier one of the same class name; the
    // built-in classes cannot be replaced.
    static void RegisterClass(const QString& className, Creator creator);
    static void UnregisterClass(const QString& className);

    // Loads the form "forms/..." of the resources under the parent. Null when
    // the form is missing or cannot be read, with the reason in fault.
    static QWidget* LoadForm(const char* formPath, QWidget* parent, QString* fault = nullptr);
};
