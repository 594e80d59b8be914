#pragma once
// The property tabs of the floating workspace: a tool window whose tabs
// follow the kind of the current level (the property bar under a title
// naming the kind, then the element information, text, pen and colour
// panels as they fit); the tabs are rebuilt only when the kind changes.

#include "AS_CellIteratorObserverInterface.h"

#include <QWidget>

class CPropertyBar;
class GUT_Document;
class QTabWidget;

class CPropertyTabsWindow : public QWidget, public AS_CellIteratorObserverInterface
{
    Q_OBJECT
public:
    enum TabGroup : int {
        eNothing = 0,
        eVectorElement = 1,
        eBitmapElement = 2,
        ePeg = 3,
        eCamera = 4,
        eMotionPoint = 5,
        eSound = 6,
        eMediaLink = 7,
        eOtherEffect = 8,
        eDropShadow = 9,
        eColorTransform = 10,
        eParamGroup = 11
    };

    CPropertyTabsWindow(QWidget* parent, const char* name);
    ~CPropertyTabsWindow() override;

    // None detaches.
    void SetWorkingDoc(GUT_Document* document);
    GUT_Document* GetWorkingDoc() const { return m_document; }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;
    void DisplayTabGroup(TabGroup group);

    // The group fitting the current level and selection; unchanged when
    // the selection type is unknown.
    static TabGroup GroupForSelection(TabGroup unchanged);

    TabGroup GetShownGroup() const { return m_shown; }
    QTabWidget* GetTabs() const { return m_tabs; }
    CPropertyBar* GetPropertyBar() const { return m_propertyBar; }

private:
    QTabWidget* m_tabs = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_text = nullptr;
    QWidget* m_pen = nullptr;
    QWidget* m_palette = nullptr;
    QWidget* m_elementInfo = nullptr;
    CPropertyBar* m_propertyBar = nullptr;
    TabGroup m_shown = eNothing;
    TabGroup m_wanted = eNothing;
    GUT_Document* m_document = nullptr;
};
