/*
 * Builds the main window that surrounds a hosted toolkit window and forwards its edit and zoom
 * slots to the timeline's command handler. TL_DockWindowQT remembers the hosted implementation
 * and, in CreateNativeWindow, creates the frame first and the hosted native window inside it. The
 * slots of TL_QTDockWnd are generated by macros, and each looks up the command object anew when it
 * is called. Neither class owns the handler or the hosted implementation, so both must outlive the
 * frame's use of them.
 */
#include "TL_DockWindowQT.h"

#include "TL_CommandHandlerQT.h"
#include "TL_TimelineCommandQT.h"
#include "UT_String.h"

TL_QTDockWnd::TL_QTDockWnd(QWidget* parent, TL_CommandHandlerQT* handler, TL_WindowImplementation* reference)
    : QMainWindow(parent, Qt::WindowFlags()), m_reference(reference), m_handler(handler)
{
    setObjectName(QStringLiteral("timeline"));
}

// The result may be null when the frame was made without a handler; the delegate argument itself
// must point to a variable.
void TL_QTDockWnd::GetDelegate(QObject** delegate)
{
    *delegate = m_handler;
}

// Gives null when there is no handler or it is not a TL_TimelineCommandQT; the slots then skip the
// command.
TL_TimelineCommandQT* TL_QTDockWnd::Commands() const
{
    return qobject_cast<TL_TimelineCommandQT*>(m_handler);
}

// Each slot is the timeline command of the same name; the special edits
// open a dialog, after which the keys go back to the timeline.
#define TL_DOCK_COMMAND(slot, command)                                                                       \
    void TL_QTDockWnd::slot()                                                                                \
    {                                                                                                        \
        if (TL_TimelineCommandQT* commands = Commands())                                                     \
            commands->command();                                                                             \
    }
// The focus call stands outside the test, so the frame takes the keys back even when no command
// object was found.
#define TL_DOCK_COMMAND_FOCUS(slot, command)                                                                 \
    void TL_QTDockWnd::slot()                                                                                \
    {                                                                                                        \
        if (TL_TimelineCommandQT* commands = Commands())                                                     \
            commands->command();                                                                             \
        setFocus();                                                                                          \
    }
// The command object is handed the caller's cmd to fill in; without a command object, cmd is left
// as it came.
#define TL_DOCK_UPDATE(slot, command)                                                                        \
    void TL_QTDockWnd::slot(GUT_CmdUI* cmd)                                                                  \
    {                                                                                                        \
        if (TL_TimelineCommandQT* commands = Commands())                                                     \
            commands->command(cmd);                                                                          \
    }

// Clear and Delete share one command and one update, so a change to OnDelete or OnUpdateDelete
// affects both menu items.
TL_DOCK_COMMAND(cut, OnCut)
TL_DOCK_UPDATE(updateCut, OnUpdateCut)
TL_DOCK_COMMAND(copy, OnCopy)
TL_DOCK_UPDATE(updateCopy, OnUpdateCopy)
TL_DOCK_COMMAND(paste, OnPaste)
TL_DOCK_UPDATE(updatePaste, OnUpdatePaste)
TL_DOCK_COMMAND(OnClear, OnDelete)
TL_DOCK_UPDATE(OnUpdateClear, OnUpdateDelete)
TL_DOCK_COMMAND(OnDelete, OnDelete)
TL_DOCK_UPDATE(OnUpdateDelete, OnUpdateDelete)
TL_DOCK_COMMAND_FOCUS(OnEditCutSpecial, OnCutSpecial)
TL_DOCK_UPDATE(OnUpdateEditCutSpecial, OnUpdateCutSpecial)
TL_DOCK_COMMAND_FOCUS(OnEditPasteSpecial, OnPasteSpecial)
TL_DOCK_UPDATE(OnUpdateEditPasteSpecial, OnUpdatePasteSpecial)
TL_DOCK_COMMAND_FOCUS(OnEditPasteSpecialAgain, OnPasteSpecialAgain)
TL_DOCK_UPDATE(OnUpdateEditPasteSpecialAgain, OnUpdatePasteSpecialAgain)
TL_DOCK_COMMAND(selectAll, OnSelectAll)
TL_DOCK_COMMAND(deselect, OnDeselectAll)
TL_DOCK_UPDATE(updateDeselect, OnUpdateDeselectAll)
TL_DOCK_COMMAND(OnCanvasZoomIn, OnZoomIn)
TL_DOCK_UPDATE(OnUpdateCanvasZoomIn, OnUpdateZoomIn)
TL_DOCK_COMMAND(OnCanvasZoomOut, OnZoomOut)
TL_DOCK_UPDATE(OnUpdateCanvasZoomOut, OnUpdateZoomOut)

#undef TL_DOCK_COMMAND
#undef TL_DOCK_COMMAND_FOCUS
#undef TL_DOCK_UPDATE

TL_DockWindowQT::TL_DockWindowQT(TL_CommandHandlerQT* handler, QWidget* parent)
    : m_parent(parent), m_handler(handler)
{
}

// The QPointer turns null when Qt deletes the frame along with its parent, and deleting null does
// nothing, so the frame is never deleted twice.
TL_DockWindowQT::~TL_DockWindowQT()
{
    delete m_window.data();
}

// Uses the reference as it is now: SetReference has to come first, and a later reference is not
// shown until this is called again.
void TL_DockWindowQT::CreateNativeWindow()
{
    // A second call replaces the frame; the old one goes first, taking its child widgets, the old
    // central widget included, with it.
    delete m_window.data();
    m_window = new TL_QTDockWnd(m_parent, m_handler, m_reference);
    if (!m_reference)
        return;
    // The hosted window is told its parent before it is created, so that the parent is known when
    // its native window is made.
    m_reference->SetParentNativeWindow(m_window.data());
    m_reference->CreateNativeWindow();
    // The native window comes back as an untyped pointer, so the hosted implementation must return
    // the address of a QWidget. The main window takes ownership of its central widget; with a null
    // result it stays empty.
    if (auto* central = static_cast<QWidget*>(m_reference->GetNativeWindow()))
        m_window->setCentralWidget(central);
}

void TL_DockWindowQT::setCaption(UT_String& caption)
{
    // A caption takes effect only while the frame exists, so it is set after CreateNativeWindow
    // and again after the frame is recreated.
    if (m_window)
        m_window->setWindowTitle(caption.ToQString());
}
