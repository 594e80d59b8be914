#pragma once
// The handler of the scene drop-down: the menu lists the project's scenes in
// order, the current one checked; choosing one makes it the current scene.
// Its parent (the menu) deletes it.

#include "GUT_DropDownButtonHandler.h"

#include <QObject>

class CAnimationSetObj;

class GTL_SceneDropDownhandler : public QObject, public GUT_DropDownButtonHandler
{
    Q_OBJECT
public:
    static constexpr eDropDownType kSceneDropDown = 3;

    GTL_SceneDropDownhandler(QObject* parent, CAnimationSetObj* project);

    void PopulateDropDownMenu(eDropDownType kind, QWidget* menu) override;
    // id: the scene's place in the project's order.
    void OnDropDownMenuActivated(eDropDownType kind, int id) override;

private:
    CAnimationSetObj* m_project;
};
