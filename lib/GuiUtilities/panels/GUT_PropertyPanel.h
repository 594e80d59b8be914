#pragma once
// Base of every property panel. It follows the program's current position
// and selection and the scene notifications of its document's project, and
// refreshes itself only while visible (and each time it is shown).

#include "AS_CellIteratorObserverInterface.h"
#include "AS_DopeSheetObserverInterface.h"
#include "GUT_BasePanelDlg.h"

class GUT_Document;

class GUT_PropertyPanel : public GUT_BasePanelDlg,
                          public AS_CellIteratorObserverInterface,
                          public AS_DopeSheetObserverInterface
{
    Q_OBJECT
public:
    GUT_PropertyPanel(QWidget* parent, const char* name);
    ~GUT_PropertyPanel() override;

    // Attaches the panel to the document's project (null detaches). Call it
    // with null before the panel dies while the project still exists.
    void Initialize(GUT_Document* document);
    GUT_Document* GetWorkingDoc() const { return m_document; }

    // The panel takes a new working document (may be null).
    virtual void SetWorkingDoc(GUT_Document* document) = 0;
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override;

    // Handles a change of position or selection through OnUpdateCellIterator.
    void UpdateForCurrentSelection();

protected:
    void showEvent(QShowEvent* event) override;

private:
    GUT_Document* m_document = nullptr;
};
