#pragma once
// The Library window: the preview above the tree on the left, the item list
// on the right, sharing one item collection. The window itself only builds
// and links the panes, binds them to the project and answers for the
// template manager, which owns the open libraries.

// moc cannot read the scene model's id headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "TB_ItemCol.h"
#endif

#include <QWidget>

class CAnimationSetObj;
class QSplitter;
class TB_LeftTreeCtrl;
class TB_PreviewCtrl;
class TB_RightListCtrl;

class TB_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TB_Frame(QWidget* parent);

    // None detaches and leaves the panes as they are.
    void ConnectToAnimationSet(CAnimationSetObj* project);
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    // Opens the library shipped with the program unless it is open.
    void ReloadXRVTemplates();

    // The template manager's state, whatever the window.
    static bool AreGlobalsTemplateModified();
    static bool IsSomethingModified();
    static void SaveTemplates(bool globalOnly, bool askUpgrade);
    static void SaveWasSuccessfull(bool globalOnly);

    TB_LeftTreeCtrl* GetTree() const { return m_tree; }
    TB_RightListCtrl* GetList() const { return m_list; }
    TB_PreviewCtrl* GetPreview() const { return m_preview; }
    TB_ItemCol& GetItems() { return m_items; }

public Q_SLOTS:
    void setCaption(QString const& caption) { setWindowTitle(caption); }

protected:
    // Until the user moves the column's edge, a window first laid out narrow
    // (as a dock is) still gives the left column its share.
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitLeftColumn();
    int TreeWidth() const;

    QSplitter* m_verticalSplitter = nullptr;
    QSplitter* m_horizontalSplitter = nullptr;
    TB_LeftTreeCtrl* m_tree = nullptr;
    TB_RightListCtrl* m_list = nullptr;
    TB_PreviewCtrl* m_preview = nullptr;
    CAnimationSetObj* m_project = nullptr;
    bool m_columnMoved = false;
    // Goes before the panes (the QWidget base deletes them): no pane may use
    // it in its destructor.
    TB_ItemCol m_items;
};
