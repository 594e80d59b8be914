#pragma once
// The light table strip at the bottom of the dope-sheet window: one item per
// drawing on the static light table, with its thumbnail, its name, a
// visibility check box and an overlay/underlay switch. It is filled from
// the dope-sheet selection (sent, or dragged from the grid) and keeps the
// table in step with the project and with colour changes. While it holds
// drawings sent from the selection it checks them for changes every 5 s.

// moc cannot parse what the model's headers include.
#ifndef Q_MOC_RUN
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DrawingKey.h"
#include "CM_GlobalColorEditorObservable.h"
#include "DD_DropReceiver.h"
#endif
#include "UI_DragListBox.h"

#include <QPixmap>
#include <QTimer>

#include <memory>

class CAnimationSetObj;
class CDopeSheetView;
class DD_QtComponent;
class DS_StaticLightTableControl;
class DS_StaticLightTableElement;
class GUT_CmdUI;
class GUT_PopupMenu;

class DS_SLTListBoxItem : public QListWidgetItem
{
public:
    DS_SLTListBoxItem(DS_StaticLightTableElement* element, const QPixmap& overlay, const QPixmap& underlay);

    DS_StaticLightTableElement* GetElement() const { return m_element; }
    static constexpr int kWidth = 70;
    static constexpr int kHeight = 112;
    int width() const { return kWidth; }
    int height() const { return kHeight; }
    // The item's picture at rect, with the style of its list.
    void paint(QPainter* painter, const QRect& rect) const;
    // Hit tests in item coordinates.
    static bool OnVisiblityPixmap(const QPoint& point);
    static bool OnOverlayPixmap(const QPoint& point);

private:
    DS_StaticLightTableElement* m_element; // not owned
    const QPixmap& m_overlay;
    const QPixmap& m_underlay;
};

class DS_SLTListBox : public UI_DragListBox,
                      public DD_DropReceiver,
                      public CM_ColorEditorObserverInterface,
                      public AS_DopeSheetObserverInterface
{
    Q_OBJECT
public:
    explicit DS_SLTListBox(QWidget* parent);
    ~DS_SLTListBox() override;

    void SetLightTableCtrl(DS_StaticLightTableControl* control) { m_control = control; }
    DS_StaticLightTableControl* GetLightTableCtrl() const { return m_control; }
    void SetDopeSheetView(CDopeSheetView* window) { m_window = window; }
    void SetAnimationSet(CAnimationSetObj* project);

    void AddDrawing(const AS_DrawingKey& key);
    // Every drawing of the program's cell selection, once; true when the
    // selection holds any drawing (pinned now or before).
    bool OnAddDopeSheetSelection();

    DD_DropMode DragEnter(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor) override;
    DD_DropMode DragOver(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor) override;
    void DragLeave() override {}
    // Only a drag from the dope-sheet grid: it pins the grid's selection.
    bool DropObject(const DD_DropMode& mode, DD_DragObject& object) override;
    void OnUpdateColorEditor(const CM_ColorUpdateData& data) override;
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;

    DS_SLTListBoxItem* Item(int index) const;
    const QTimer& GetCheckTimer() const { return m_checkTimer; }
    GUT_PopupMenu* GetAllMenu() const { return m_allMenu; }
    GUT_PopupMenu* GetElementMenu() const { return m_elementMenu; }
    // The item the last context menu was opened on, -1 for none.
    int GetCurrentItem() const { return m_currentItem; }

    static constexpr int kCheckInterval = 5000;

public Q_SLOTS:
    void OnRemove();
    void OnUpdateRemove(GUT_CmdUI* cmdUI);
    void OnRemoveAll();
    void OnUpdateRemoveAll(GUT_CmdUI* cmdUI);
    void OnUnderLayAll();
    void OnUpdateUnderLayAll(GUT_CmdUI* cmdUI);
    void OnOverLayAll();
    void OnUpdateOverLayAll(GUT_CmdUI* cmdUI);
    void OnShowAll();
    void OnUpdateShowAll(GUT_CmdUI* cmdUI);
    void OnHideAll();
    void OnUpdateHideAll(GUT_CmdUI* cmdUI);
    void OnShowHideElement();
    void OnUpdateShowHideElement(GUT_CmdUI* cmdUI);
    void OnHideAllOthers();
    void OnUpdateHideAllOthers(GUT_CmdUI* cmdUI);
    void OnTimer();
    void OnItemMoved(int from, int to);
    void OnClicked(int button, QListWidgetItem* item, const QPoint& globalPos);
    void OnContextMenuRequested(QListWidgetItem* item, const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    DS_SLTListBoxItem* Append(DS_StaticLightTableElement* element);
    unsigned long Background() const;
    // Removes the item and its element.
    void RemoveItem(int index);
    void ApplyTimerRule();
    int FirstItemOf(const AS_DrawingKey& key) const;
    void EnableIfAny(GUT_CmdUI* cmdUI) const;

    CAnimationSetObj* m_project = nullptr;
    CDopeSheetView* m_window = nullptr;
    DS_StaticLightTableControl* m_control = nullptr;
    std::unique_ptr<DD_QtComponent> m_dropComponent;
    QTimer m_checkTimer;
    QPixmap m_overlayIcon;
    QPixmap m_underlayIcon;
    GUT_PopupMenu* m_allMenu = nullptr;
    GUT_PopupMenu* m_elementMenu = nullptr;
    int m_currentItem = -1;
    QPoint m_pressPos;
};
