#pragma once
// The Qt side of a splitter window: a splitter whose panes are the widgets
// of the basic windows made through it, one of which may be hidden.

#include "TL_SplitterWindow.h"

#include <QPointer>
#include <QSplitter>

#include <vector>

class TL_BasicWindowQT;
class TL_CommandHandlerQT;

class TL_QTSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    TL_QTSplitterWnd(QWidget* parent, TL_CommandHandlerQT* handler);

    // Nothing while another column is hidden.
    void HideColumn(int index);
    void ShowColumn();
    int GetHiddenColumn() const { return m_hiddenColumn; }
    TL_CommandHandlerQT* GetCommandHandler() const { return m_handler; }

private:
    TL_CommandHandlerQT* m_handler;
    int m_hiddenColumn = -1;
};

class TL_SplitterWindowQT : public TL_SplitterWindowImplementation
{
public:
    explicit TL_SplitterWindowQT(TL_CommandHandlerQT* handler);
    // Deletes the splitter unless Qt deleted it first.
    ~TL_SplitterWindowQT() override;

    void CreateNativeWindow() override;
    void* GetNativeWindow() override { return m_splitter.data(); }
    void SetParentNativeWindow(void* parent) override { m_parent = static_cast<QWidget*>(parent); }
    // Not owned: it belongs to the basic window it is given to.
    TL_BasicWindowImplementation* CreateBasicWindowImplementation() override;
    void SetVisible(bool visible) override;
    void ShowBasicWindow(int index, bool show) override;

    TL_QTSplitterWnd* GetSplitter() const { return m_splitter; }
    TL_CommandHandlerQT* GetCommandHandler() const { return m_handler; }

private:
    QPointer<TL_QTSplitterWnd> m_splitter;
    TL_CommandHandlerQT* m_handler;
    std::vector<TL_BasicWindowQT*> m_panes;
    QWidget* m_parent = nullptr;
    int m_hiddenPane = -1;
};
