#pragma once
// The property bar: a stack holding the element, camera, peg, motion-point,
// colour-transform and drop-shadow panels (each loaded from its form) and an
// empty page, of which the one that fits the current level or selected point
// is shown.

#include "GUT_PropertyPanel.h"

class QStackedWidget;

class CPropertyBar : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    enum PanelType : int {
        eNone = 0,
        eElement = 1,
        ePeg = 2,
        eCamera = 3,
        eMotionPoint = 4,
        eColorTransform = 5,
        eDropShadow = 6
    };

    CPropertyBar(QWidget* parent, const char* name);

    void Refresh() override {}
    void SetWorkingDoc(GUT_Document* document) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void DisplayPanel(PanelType type);

    // The panel type fitting the current level and selection of the global
    // position; unchanged answers the wanted type back.
    static PanelType PanelForSelection(PanelType unchanged);

    PanelType GetShownPanel() const { return m_shown; }
    QWidget* GetCurrentPage() const;
    // The loaded panel of the type, or null (none loaded, or type 0).
    QWidget* GetPanel(PanelType type) const;

private:
    QStackedWidget* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_element = nullptr;
    QWidget* m_camera = nullptr;
    QWidget* m_peg = nullptr;
    QWidget* m_motionPoint = nullptr;
    QWidget* m_colorTransform = nullptr;
    QWidget* m_dropShadow = nullptr;
    PanelType m_wanted = eNone;
    PanelType m_shown = eNone;
};
