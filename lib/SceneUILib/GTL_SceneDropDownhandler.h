#pragma once
// The handler of the scene drop-down: the menu lists the project's scenes in
// order, the current one checked; choosing one makes it the current scene.
// Its parent (the menu) deletes it.

#include "GUT_DropDownButtonHandler.h"

#include <QObject>

#include <functional>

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

    // The timeline's layer list (an object with an Update() slot), none
    // without a timeline. After a scene change the list runs Update() a
    // moment later, once the scene's own notifications are through; the
    // list is the timer's context, so a timeline closed meanwhile is not
    // touched.
    void SetLayerListLookup(std::function<QObject*()> lookup) { m_layerList = std::move(lookup); }
    static constexpr int kDeferredUpdateMs = 55;

private:
    CAnimationSetObj* m_project;
    std::function<QObject*()> m_layerList;
};
