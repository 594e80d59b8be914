#pragma once
// The template library window (the "Library" tool window). For now it shows
// no libraries: it is bound to the project, and answers for the template
// manager, which owns the open libraries.

#include <QWidget>

class CAnimationSetObj;

class TB_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TB_Frame(QWidget* parent);

    void setCaption(QString const& caption) { setWindowTitle(caption); }
    // None detaches.
    void ConnectToAnimationSet(CAnimationSetObj* project) { m_project = project; }
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    // Reopens the library shipped with the program; counts the reloads.
    void ReloadXRVTemplates() { ++m_reloads; }
    int GetReloadCount() const { return m_reloads; }

    // The template manager's state, whatever the window.
    static bool AreGlobalsTemplateModified();
    static bool IsSomethingModified();
    static void SaveTemplates(bool globalOnly, bool askUpgrade);
    static void SaveWasSuccessfull(bool globalOnly);

private:
    CAnimationSetObj* m_project = nullptr;
    int m_reloads = 0;
};
