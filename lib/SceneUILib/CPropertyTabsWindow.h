#pragma once
// The property tabs of the floating workspace (the "Properties" tool
// window there). For now its tabs are empty; it knows the working document.

#include <QWidget>

class GUT_Document;

class CPropertyTabsWindow : public QWidget
{
    Q_OBJECT
public:
    CPropertyTabsWindow(QWidget* parent, const char* name);

    // None detaches.
    void SetWorkingDoc(GUT_Document* document) { m_document = document; }
    GUT_Document* GetWorkingDoc() const { return m_document; }

private:
    GUT_Document* m_document = nullptr;
};
