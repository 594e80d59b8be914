#pragma once
// The scene manager window (the "Scene List" tool window). For now it only
// lists the scenes of the project it is given, in the project's order, and
// offers none of the scene commands yet.

#include <QWidget>

class CAnimationSetObj;
class QListWidget;

class SQ_SceneListDlg : public QWidget
{
    Q_OBJECT
public:
    explicit SQ_SceneListDlg(QWidget* parent);

    // Builds the list; call once after construction.
    void FinishCreate();
    // Lists the project's scenes; none empties the list.
    void SetAnimationSet(CAnimationSetObj* project);
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    QListWidget* GetList() const { return m_list; }

private:
    CAnimationSetObj* m_project = nullptr;
    QListWidget* m_list = nullptr;
};
