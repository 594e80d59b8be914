#pragma once
// The Qt side of a dock window: a main window whose central widget is the
// hosted window's native window.

#include "TL_DockWindow.h"

#include <QMainWindow>
#include <QPointer>

class GUT_CmdUI;
class TL_CommandHandlerQT;

class TL_QTDockWnd : public QMainWindow
{
    Q_OBJECT
public:
    TL_QTDockWnd(QWidget* parent, TL_CommandHandlerQT* handler, TL_WindowImplementation* reference);

    TL_CommandHandlerQT* GetCommandHandler() const { return m_handler; }
    TL_WindowImplementation* GetReference() const { return m_reference; }

public Q_SLOTS:
    void cut();
    void updateCut(GUT_CmdUI* cmd);
    void copy();
    void updateCopy(GUT_CmdUI* cmd);
    void paste();
    void updatePaste(GUT_CmdUI* cmd);
    void OnClear();
    void OnUpdateClear(GUT_CmdUI* cmd);
    // The cells menu's Delete (the Edit menu's item) clears as Clear does.
    void OnDelete();
    void OnUpdateDelete(GUT_CmdUI* cmd);
    void OnEditCutSpecial();
    void OnUpdateEditCutSpecial(GUT_CmdUI* cmd);
    void OnEditPasteSpecial();
    void OnUpdateEditPasteSpecial(GUT_CmdUI* cmd);
    void OnEditPasteSpecialAgain();
    void OnUpdateEditPasteSpecialAgain(GUT_CmdUI* cmd);
    void selectAll();
    void deselect();
    void updateDeselect(GUT_CmdUI* cmd);
    void OnCanvasZoomIn();
    void OnUpdateCanvasZoomIn(GUT_CmdUI* cmd);
    void OnCanvasZoomOut();
    void OnUpdateCanvasZoomOut(GUT_CmdUI* cmd);
    // The program's actions that the window itself does not carry go to the
    // command handler next (the rows' context-menu actions among them).
    void GetDelegate(QObject** delegate);

private:
    class TL_TimelineCommandQT* Commands() const;

    TL_WindowImplementation* m_reference;
    TL_CommandHandlerQT* m_handler;
};

class TL_DockWindowQT : public TL_DockWindowImplementation
{
public:
    TL_DockWindowQT(TL_CommandHandlerQT* handler, QWidget* parent);
    // Deletes the main window unless Qt deleted it first.
    ~TL_DockWindowQT() override;

    void CreateNativeWindow() override;
    void* GetNativeWindow() override { return m_window.data(); }
    void SetReference(TL_WindowImplementation* reference) override { m_reference = reference; }
    void setCaption(UT_String& caption) override;
    TL_CommandHandlerQT* GetCommandHandler() const { return m_handler; }

private:
    QWidget* m_parent;
    QPointer<TL_QTDockWnd> m_window;
    TL_WindowImplementation* m_reference = nullptr;
    TL_CommandHandlerQT* m_handler;
};
