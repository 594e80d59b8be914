/*
 * Splits a Qt table into a model, a delegate and a view. The view passes scene and size queries
 * straight on to the model, which answers them from three plain fields. The delegate points back
 * to the view and is its friend, so painting and editing can read the view's private display and
 * drag state. The mouse handlers and the drop methods belong to the view, which keeps their
 * progress in its own fields between events and shows part of it through getters.
 */
#pragma once
// The exposure sheet: one column per shown element of the current scene and
// one row per frame. It keeps no cell data: one delegate paints every cell
// from the scene. What the user does becomes grid events; the dope-sheet
// controller carries them out.

#include "AS_COVisIdx.h"
#include "DD_DropReceiver.h"
#include "DS_PallixGrid.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

class AS_DopeSheetLevelObj;
class CDopeSheetObj;
class CThumbnailDrawingMgr;
class DS_DopeSheetGrid;
class DS_HorizontalDopeSheetGridHeaderStyle;
class DS_TableHeaderHack;
class DS_VerticalDopeSheetGridHeaderStyle;
class GUT_RenameLineEdit;
class QMenu;

// Sizes only: cells are read from the scene when painted.
class DS_DopeSheetGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DS_DopeSheetGridModel(QObject* parent) : QAbstractTableModel(parent) {}
    void SetSize(int rows, int columns);
    void SetScene(CDopeSheetObj* scene);
    CDopeSheetObj* GetScene() const { return m_scene; }
    AS_DopeSheetLevelObj* GetElement(int column) const;

    // A cell has no children, so a valid parent must give zero; otherwise code that walks the
    // model as a tree would find the whole grid again beneath each cell. With m_rows at 120,
    // rowCount() gives 120 and rowCount(index(3, 1)) gives 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    // The base class defaults role to Qt::DisplayRole, but this override doesn't repeat the
    // default. A call through a DS_DopeSheetGridModel pointer therefore has to name the role;
    // headerData works the same way.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Null until SetScene is called, so GetScene can return null.
    CDopeSheetObj* m_scene = nullptr;
    // Both counts start at zero, so a model without a size is a valid empty table.
    int m_rows = 0;
    int m_columns = 0;
};

// Paints every cell and gives drawing and lip-sync cells their editor.
class DS_DopeSheetGridItem : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DS_DopeSheetGridItem(DS_DopeSheetGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Qt calls createEditor first, then setEditorData to fill the editor, and setModelData when
    // the edit is committed. The three must agree on the widget type for a given cell.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    UT_String GetCellText(int row, int column) const;
    // The picture of a cell when thumbnails are shown; null otherwise.
    QPixmap GetCellPixmap(int row, int column, bool selected) const;
    // The point is relative to the viewport, so the headers aren't part of it; a global or widget
    // position has to be mapped first.
    bool IsDragExposureZone(const QPoint& viewportPoint, int row, int column) const;
    int GetStartOfGroup(int row, int column) const;
    void SelectSoundAt(int row, int column) const;
    void SelectSoundAt(int row1, int row2, int column) const;
    void ShowContextMenu(int row, int column, const QPoint& globalPos) const;
    void ShowTopContextMenu(int column, const QPoint& globalPos) const;

protected:
    // The base class's filter turns Tab, Enter, Escape and loss of focus in an editor into commit
    // or close, so events not dealt with here have to reach it.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The const methods can still change the grid through this pointer; const protects only the
    // delegate's own members.
    DS_DopeSheetGrid* m_grid;
    QPixmap m_lock;
    QPixmap m_annotation;
    // One flag shared by all delegates, not one per grid. Being static, it can also be changed
    // from the const editor methods.
    static inline bool s_renaming = false;
};

// QTableView has to stay the first base: moc requires the QObject-derived class to come before the
// others.
class DS_DopeSheetGrid : public QTableView, public DS_PallixGridObservable, public DD_DropReceiver
{
    Q_OBJECT
public:
    DS_DopeSheetGrid(int rows, int columns, CThumbnailDrawingMgr* thumbnails, QWidget* parent = nullptr,
                     const char* name = nullptr);
    ~DS_DopeSheetGrid() override;

    void SetScene(CDopeSheetObj* scene) { m_model->SetScene(scene); }
    CDopeSheetObj* GetScene() const { return m_model->GetScene(); }
    void SetNumRows(int rows);
    void SetNumCols(int columns);
    int numRows() const { return m_model->rowCount(); }
    int numCols() const { return m_model->columnCount(); }
    // Returns the concrete type, which spares callers a cast from QTableView's model().
    DS_DopeSheetGridModel* GetModel() const { return m_model; }
    DS_DopeSheetGridItem* GetItem() const { return m_item; }

    // Results come back through the references with the row before the column: top, left, bottom,
    // right. QRect takes x first, so rows 2 to 5 in columns 0 to 3 become QRect(QPoint(0, 2),
    // QPoint(3, 5)).
    void GetVisibleCellRange(int& top, int& left, int& bottom, int& right) const;
    void GetCellRange(int& top, int& left, int& bottom, int& right) const;
    CThumbnailDrawingMgr* GetThumbnailDrawingManager() const { return m_thumbnails; }
    bool GetShowLevelName() const { return m_showLevelName; }
    // Like the other display setters here, this only stores the flag. It neither repaints nor
    // resizes anything, so the caller has to request the refresh.
    void SetShowLevelName(bool on) { m_showLevelName = on; }
    bool GetShowTimingAsBar() const { return m_showTimingAsBar; }
    void SetShowTimingAsBar(bool on) { m_showTimingAsBar = on; }
    bool GetShowThumbnail() const { return m_showThumbnail; }
    void SetShowThumbnail(bool on) { m_showThumbnail = on; }
    void SetShowNotes(bool on) { m_showNotes = on; }
    void EnableMediaLink(bool on) { m_mediaLinkEnabled = on; }
    bool IsMediaLinkEnabled() const { return m_mediaLinkEnabled; }
    void SelectSoundAt(int row, int column) const { m_item->SelectSoundAt(row, column); }
    void SelectSoundAt(int row1, int row2, int column) const { m_item->SelectSoundAt(row1, row2, column); }
    QMenu* GetElementMenu() const { return m_menus.value(QStringLiteral("element")); }
    // An unknown id gives null and, unlike operator[], adds no entry to the hash.
    QMenu* GetMenu(const QString& id) const { return m_menus.value(id); }
    // The context menus by id ("element", "drawing", "soundTop" ...).
    void SetMenu(const QString& id, QMenu* menu) { m_menus.insert(id, menu); }
    // Loads the nine menus of "dope_sheet_grid_menus.xml" over the
    // application's actions; without an action table there are none.
    void CreateMenus();

    int RowHeight() const;
    void AdjustAllRows();
    void AdjustAllCols();
    // Both arguments are non-const references, so the caller's own variables can change.
    void GetAbsoluteColumnIndexForMove(int& from, int& to) const;
    bool IsExposureDragging() const { return m_exposureDrag; }
    QRect GetExposureRect() const { return m_exposureRect; }
    bool IsAutoScrolling() const { return m_autoScroll.isActive(); }
    GUT_RenameLineEdit* GetRenameField() const { return m_rename; }
    DS_TableHeaderHack* GetHeaderMoveFeedback() const { return m_headerHack; }

    // Selects one cell and makes it current.
    void SelectCell(int row, int column);
    void SelectCells(int row1, int column1, int row2, int column2);
    bool IsSelected(int row, int column) const;

    // Drop target: the options the grid would apply, none when refused.
    DD_DropMode DragEnter(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor) override;
    DD_DropMode DragOver(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor) override;
    void DragLeave() override;
    // This call receives the dragged object itself; DragEnter and DragOver see just a message and
    // a descriptor, so acceptance has to be decided from those.
    bool DropObject(const DD_DropMode& mode, DD_DragObject& object) override;
    DD_DropMode CanDrop(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor);
    QRect GetDropBar() const { return m_dropBar; }
    bool IsInsertColumnMode() const { return m_insertColumn; }
    int GetDropColumn() const { return m_dropColumn; }
    int GetDropRow() const { return m_dropRow; }

Q_SIGNALS:
    void EditAnnotationRequested();

public Q_SLOTS:
    void columnWidthChanged(int column);
    void columnIndexChanged(int section, int fromIndex, int toIndex);
    void OnSelectionChanged();
    void OnDoubleClicked(const QModelIndex& index);
    void OnContentsMoving();
    void StartAutoScroll();
    void StopAutoScroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // In a Qt scroll area the mouse, paint and context-menu handlers receive the viewport's
    // events. Their positions are viewport coordinates, and paintEvent has to open its painter on
    // viewport().
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class DS_DopeSheetGridItem;
    void EndExposureDrag();
    void EditNext(int row, int column);

    // These three pointers have no default, so the constructor must set them; the inline methods
    // above use m_model and m_item without a null check.
    DS_DopeSheetGridModel* m_model;
    DS_DopeSheetGridItem* m_item;
    CThumbnailDrawingMgr* m_thumbnails;
    DS_HorizontalDopeSheetGridHeaderStyle* m_horizontalStyle = nullptr;
    DS_VerticalDopeSheetGridHeaderStyle* m_verticalStyle = nullptr;
    DS_TableHeaderHack* m_headerHack = nullptr;
    bool m_showLevelName = true;
    bool m_showTimingAsBar = true;
    bool m_showThumbnail = false;
    bool m_showNotes = true;
    bool m_mediaLinkEnabled = true;
    bool m_exposureDrag = false;
    int m_blockStartRow = -1;
    AS_COVisIdx m_exposureColumn{AS_COVisIdx::eDopeSheet, -1};
    // Starts at 0, which is a real coordinate, so it can't show whether a press took place. The
    // row fields around it start at -1, outside the valid rows.
    int m_pressX = 0;
    int m_pressRow = -1;
    int m_endRow = -1;
    QRect m_exposureRect;
    // The timer's own active state serves as the auto-scroll flag, so there is no second flag to
    // keep in step.
    QTimer m_autoScroll;
    bool m_horizontalAutoScroll = true;
    bool m_verticalAutoScroll = true;
    bool m_movingBack = false;
    // A persistent index follows its cell when rows or columns are inserted and turns invalid when
    // the cell is removed or the model reset. Check isValid() before using it.
    QPersistentModelIndex m_soundAfterRelease;
    // Holds plain pointers: inserting under an existing id replaces the entry without deleting the
    // earlier menu.
    QHash<QString, QMenu*> m_menus;
    GUT_RenameLineEdit* m_rename = nullptr;
    bool m_filePayload = false;
    bool m_levelPayload = false;
    int m_dropColumn = -1;
    int m_dropRow = -1;
    int m_columnOffset = 0;
    // Starts at 1, not 0, so the default width is a single column.
    int m_draggedColumns = 1;
    bool m_insertColumn = false;
    bool m_shiftHeld = false;
    std::string m_targetTags;
    std::string m_draggedLevelTags;
    std::string m_draggedFileTags;
    bool m_selfDrag = false;
    // Where the left button went down in the viewport: a drag starts from
    // the cell there, wherever the pointer has gone by the time the table
    // starts it.
    QPoint m_pressPoint{-1, -1};
    // A default QRect is null, so GetDropBar returns a null rectangle until a bar has been set.
    QRect m_dropBar;
    bool m_dragOver = false;
};
