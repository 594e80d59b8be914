#pragma once
// The scene manager window: the project's scenes in their order, with the
// commands to add, delete, reorder, show or hide, rename and recolour them
// and to choose the current one. Every change is an undo step of the
// project; the window follows the project through its notification hub and
// is not told of the changes it makes itself.

#include "AS_DopeSheetObserverInterface.h"

#include <QPixmap>
#include <QWidget>

class CAnimationSetObj;
class CDopeSheetObj;
class GUT_CmdUI;
class GUT_PopupMenu;
class QListWidgetItem;
class QToolButton;
class SQ_SceneListItem;
class UI_DragListBox;
class UT_Command;
class UT_String;

class SQ_SceneListDlg : public QWidget, public AS_DopeSheetObserverInterface
{
    Q_OBJECT
public:
    explicit SQ_SceneListDlg(QWidget* parent);
    ~SQ_SceneListDlg() override;

    // Builds the content; call once after construction.
    void FinishCreate();
    // Follows that project (none empties the list).
    void SetAnimationSet(CAnimationSetObj* project);
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    void RefreshContent();
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    void ToggleVisibility(CDopeSheetObj* scene);

    UI_DragListBox* GetList() const { return m_list; }
    QToolButton* GetAddButton() const { return m_addButton; }
    QToolButton* GetEraseButton() const { return m_eraseButton; }
    QToolButton* GetContextButton() const { return m_contextButton; }
    GUT_PopupMenu* GetContextMenu() const { return m_contextMenu; }
    SQ_SceneListItem* Row(int position) const;
    // The first name "IDS_SQ_SCENE" gives, from 2 on, that no scene carries.
    UT_String NewSceneName() const;

    // Time after a change of the current scene before the timeline's rows
    // are rebuilt.
    static constexpr int kTimelineUpdateDelay = 55;

public Q_SLOTS:
    void OnSceneListClicked(int button, QListWidgetItem* item, const QPoint& globalPos);
    void OnSceneListDoubleClicked(QListWidgetItem* item);
    void OnSceneListItemMoved(int from, int to);
    void OnContextMenuRequested(QListWidgetItem* item, const QPoint& globalPos);
    void OnButtonContext();
    void OnButtonAdd();
    void OnNewScene();
    void OnButtonErase();
    void OnDeleteScene();
    void OnUpdateDeleteScene(GUT_CmdUI* cmdUI) const;
    void OnMakeCurrent();
    void OnUpdateMakeCurrent(GUT_CmdUI* cmdUI) const;
    void OnProperties();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the command and files its reverse; a command that changes nothing
    // leaves the history as it was.
    void Run(UT_Command& command, const char* labelId);
    void MakeCurrent(CDopeSheetObj* scene);
    CDopeSheetObj* SelectedScene() const;
    void SelectPosition(int position);
    void EnableErase();

    QWidget* m_form = nullptr;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_eraseButton = nullptr;
    QToolButton* m_contextButton = nullptr;
    UI_DragListBox* m_list = nullptr;
    GUT_PopupMenu* m_contextMenu = nullptr;
    CAnimationSetObj* m_project = nullptr;
    QPixmap m_currentIcon;
    QPoint m_pressPos;
};
