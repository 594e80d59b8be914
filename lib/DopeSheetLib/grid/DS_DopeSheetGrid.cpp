/*
 * Shows a scene as a table with one column per visible element and one row per frame, and turns
 * mouse, key, header and drop input into events for the observers. The model holds sizes and the
 * scene pointer; the delegate looks up the element for a column and paints or edits its cells from
 * that. Edits, column moves, exposure drags and drops are raised as PX events, and the grid does
 * not change the scene itself. A drag runs through DragEnter, DragOver and DropObject, which share
 * the drop fields, and one timer scrolls the view during drags.
 */
#include "DS_DopeSheetGrid.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CThumbnail.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragMessage.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragParts.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_QtComponent.h"
#include "DS_DopeSheetGridHeaderStyle.h"
#include "DS_GridRules.h"
#include "DS_SoundThumbnailMgr.h"
#include "DS_TableHeaderHack.h"
#include "GUT_PopupMenu.h"
#include "GUT_RenameLineEdit.h"
#include "PL_Keyboard.h"
#include "PR_UserColorSettings.h"
#include "RM_ActionDefinitions.h"
#include "RM_Image.h"
#include "UI_Accelerators.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QToolTip>

#include <exception>
#include <map>

namespace {

// Rows count from 0, so the tinted rows are the frames shown with even numbers.
const QColor kOddRow(237, 243, 254);

// The smallest size a control may have; Qt 6 keeps none beyond the style's.
QSize GlobalStrut()
{
    return QSize(0, 0);
}

// A null element gives false, so callers can pass on the result of a column lookup unchecked.
bool IsDrawingType(const AS_DopeSheetLevelObj* level)
{
    return level && (level->GetLevelType() == AS_VECTOR_LEVEL || level->GetLevelType() == AS_BITMAP_LEVEL);
}

// Null stands for an element of another kind, a negative row or a cell without a drawing. Callers
// rely on the negative case when they ask for the row above row 0.
AS_DopeSheetDrawingObj* DrawingAt(const AS_DopeSheetLevelObj* level, int row)
{
    const auto* drawings = IsDrawingType(level) ? dynamic_cast<const AS_DrawingLevelObj*>(level) : nullptr;
    return drawings && row >= 0 ? drawings->GetDrawing(static_cast<unsigned>(row)) : nullptr;
}

// The element's column strip: one colour per kind of element.
QColor TypeColour(const AS_DopeSheetLevelObj* level)
{
    // The element must not be null here, unlike in the two helpers above.
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
        return QColor(64, 128, 255);
    case AS_BITMAP_LEVEL:
        return QColor(64, 192, 64);
    case AS_SOUND_LEVEL:
        return QColor(255, 160, 0);
    default:
        return QColor(160, 64, 192);
    }
}

} // namespace

// Model.

void DS_DopeSheetGridModel::SetSize(int rows, int columns)
{
    // The reset makes the views read the new size, and it also drops their selection and current
    // cell. Negative sizes become 0.
    beginResetModel();
    m_rows = std::max(0, rows);
    m_columns = std::max(0, columns);
    endResetModel();
}

// The row and column counts stay as they were, so a new scene also needs its size set.
void DS_DopeSheetGridModel::SetScene(CDopeSheetObj* scene)
{
    beginResetModel();
    m_scene = scene;
    endResetModel();
}

// The column counts only the elements shown in the dope sheet, not all nodes of the composition
// order. The grid's column count is set separately and may differ from the order's, so a column
// past the visible ones gives null, and callers have to expect that.
AS_DopeSheetLevelObj* DS_DopeSheetGridModel::GetElement(int column) const
{
    if (!m_scene || column < 0)
        return nullptr;
    const AS_SPCompositionOrder* order = m_scene->GetSPCompositionOrder();
    if (!order || column >= order->GetVisibleSize(AS_COVisIdx::eDopeSheet))
        return nullptr;
    return order->GetLevelVisiblePtr(AS_COVisIdx::eDopeSheet, column);
}

QVariant DS_DopeSheetGridModel::data(const QModelIndex&, int) const
{
    // Cells carry no model data, because the delegate reads the element itself when it paints or
    // edits.
    return {};
}

QVariant DS_DopeSheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1; // frames are shown from 1
    const AS_DopeSheetLevelObj* level = GetElement(section);
    return level ? level->GetLevelName().ToQString() : QString();
}

Qt::ItemFlags DS_DopeSheetGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

// Cell item.

DS_DopeSheetGridItem::DS_DopeSheetGridItem(DS_DopeSheetGrid* grid)
    : QStyledItemDelegate(grid), m_grid(grid),
      m_lock(RM_LoadPixmap(UT_String("icons/DopeSheetLib/cell_lock.png"))),
      m_annotation(RM_LoadPixmap(UT_String("icons/cell_annot.png")))
{
}

// An empty result means that nothing is written in the cell. Drawings, media links and sounds each
// have their own rule, and a column without an element gives empty text.
UT_String DS_DopeSheetGridItem::GetCellText(int row, int column) const
{
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    if (!level)
        return {};
    if (IsDrawingType(level)) {
        AS_DopeSheetDrawingObj* drawing = DrawingAt(level, row);
        if (!drawing)
            return {};
        // The drawing above matters only when timing is shown as bars. At row 0 the lookup goes to
        // row -1 and gives null, so the first frame has no suffix to compare with.
        AS_DopeSheetDrawingObj* previous = m_grid->GetShowTimingAsBar() ? DrawingAt(level, row - 1) : nullptr;
        const UT_String* above = previous ? &previous->GetNameSuffix() : nullptr;
        return DS_DrawingText(level->GetLevelName(), drawing->GetNameSuffix(), above,
                              m_grid->GetShowTimingAsBar(), m_grid->GetShowLevelName());
    }
    if (level->GetLevelType() == AS_MEDIA_LINK_LEVEL) {
        const auto* media = dynamic_cast<const AS_MediaLinkLevelObj*>(level);
        if (!media || !media->GetMediaSequenceUnderSeq(row, 1))
            return {};
        UT_String name;
        media->GetCellName(row, name);
        return DS_LimitName(name);
    }
    if (level->GetLevelType() == AS_SOUND_LEVEL) {
        const auto* sound = dynamic_cast<const AS_SoundLevel*>(level);
        if (!sound)
            return {};
        // Type 0 is a lip-sync cell and shows its name and mouth; type 1 is a wave cell and shows
        // an exposure symbol. Other types stay blank.
        switch (sound->GetSoundCellType(row)) {
        case 0: {
            UT_String name;
            sound->GetLipSyncName(row, name);
            return DS_LipSyncText(name, sound->GetLipSyncInfo(row));
        }
        case 1: {
            double t0 = 0;
            double t1 = 0;
            double t1c = 0;
            const AS_DopeSheetSoundCell* cell = sound->GetSoundCellAt(row);
            // The three times are not used afterwards: the call serves as a test that the frame
            // has wave data.
            if (!cell || !sound->GetInfoForWaveCell(row, t0, t1, t1c))
                return {};
            return cell->GetExposureSymbole(static_cast<unsigned long>(row), AS_SoundLevel::GetFrameRate());
        }
        default:
            return {};
        }
    }
    return {};
}

// A null pixmap means no picture, which paint() checks before drawing. The selected flag changes
// the background of sound waves alone; drawings, media and mouths look the same either way.
QPixmap DS_DopeSheetGridItem::GetCellPixmap(int row, int column, bool selected) const
{
    if (!m_grid->GetShowThumbnail())
        return {};
    AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    if (!level)
        return {};
    const QPalette& palette = m_grid->palette();
    if (IsDrawingType(level)) {
        AS_DopeSheetDrawingObj* drawing = DrawingAt(level, row);
        CThumbnailDrawingMgr* thumbnails = m_grid->GetThumbnailDrawingManager();
        if (!drawing || !thumbnails)
            return {};
        CThumbnail* thumbnail =
            thumbnails->UpdateThumbnail(m_grid->GetScene(), level->GetCommonLevelId(), drawing, nullptr);
        return thumbnail ? QPixmap(*thumbnail) : QPixmap();
    }
    if (level->GetLevelType() == AS_MEDIA_LINK_LEVEL) {
        const auto* media = dynamic_cast<const AS_MediaLinkLevelObj*>(level);
        if (!media || !media->GetMediaSequenceUnderSeq(row, 1))
            return {};
        return DS_MediaThumbnailMgr::GetPixmap(media, row, DS_PackColor(palette.color(QPalette::Base)));
    }
    if (level->GetLevelType() == AS_SOUND_LEVEL) {
        const auto* sound = dynamic_cast<const AS_SoundLevel*>(level);
        if (!sound)
            return {};
        const int type = sound->GetSoundCellType(row);
        if (type == 0)
            return RM_LoadPixmap(UT_String(u"icons/LipSyncLib/Mouth") +
                                 UT_String(1, DS_MouthLetter(sound->GetLipSyncInfo(row))) +
                                 UT_String(u"_big.png"));
        if (type == 1) {
            // The wave picture brings its own background, so it repeats the choice paint() makes
            // for the cell: the highlight, or the stripe of that row.
            const QColor back =
                selected ? palette.color(QPalette::Highlight) : (row % 2 ? kOddRow : QColor(Qt::white));
            return DS_SoundThumbnailMgr::GetPixmap(sound, row, DS_PackColor(back));
        }
    }
    return {};
}

void DS_DopeSheetGridItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const int row = index.row();
    const int column = index.column();
    const QRect cell = option.rect;
    // The current cell is drawn as selected even when the selection is empty, which is the case
    // during an exposure drag: mousePressEvent clears the selection and sets the current cell
    // alone.
    const bool selected = (option.state & QStyle::State_Selected) || m_grid->currentIndex() == index;
    painter->save();
    painter->fillRect(cell, selected ? option.palette.brush(QPalette::Highlight)
                                     : QBrush(row % 2 ? kOddRow : QColor(Qt::white)));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    // Columns without an element, or with one of another kind, get the background and nothing
    // more.
    const bool painted = level && (IsDrawingType(level) || level->GetLevelType() == AS_SOUND_LEVEL ||
                                   level->GetLevelType() == AS_MEDIA_LINK_LEVEL);
    if (painted) {
        QRect text = cell;
        if (m_grid->GetShowThumbnail()) {
            // With thumbnails on, the text moves to a strip at the bottom: a cell from y = 0 to 79
            // has its text from 60 to 78. The picture is centred above, starting 5 pixels below
            // the cell's top.
            text = QRect(cell.left(), cell.bottom() - 19, cell.width(), 19);
            const QPixmap picture = GetCellPixmap(row, column, selected);
            if (!picture.isNull())
                painter->drawPixmap(cell.left() + (cell.width() - 1 - picture.width()) / 2, cell.top() + 5,
                                    picture);
        }
        const QString shown = GetCellText(row, column).ToQString();
        AS_DopeSheetDrawingObj* drawing = DrawingAt(level, row);
        const bool lock = drawing && drawing->IsDrawingLocked();
        const auto* drawings = dynamic_cast<const AS_DrawingLevelObj*>(level);
        const bool note = drawing && drawings && !drawings->GetCellAnnotation(row).empty();
        if (!shown.isEmpty()) {
            QFont font = painter->font();
            font.setPointSize(10);
            painter->setFont(font);
            // Each icon takes width from the text only when it is shown, so the name is centred
            // and cut within what is left between them.
            const QRect inner = text.adjusted(5 + (lock ? m_lock.width() : 0), 0,
                                              -(5 + (note ? m_annotation.width() : 0)), 0);
            painter->drawText(inner, Qt::AlignCenter,
                              painter->fontMetrics().elidedText(shown, Qt::ElideRight, inner.width()));
        }
        if (lock && !m_lock.isNull())
            painter->drawPixmap(text.left() + 5, text.top() + 3, m_lock);
        if (note && !m_annotation.isNull())
            painter->drawPixmap(text.right() - m_annotation.width() - 4, text.top() + 3, m_annotation);
        // The colour strip comes last, so a wide picture cannot cover it.
        painter->fillRect(QRect(cell.left() + 3, cell.top() + 2, 2, cell.height() - 4), TypeColour(level));
    }
    painter->restore();
}

QSize DS_DopeSheetGridItem::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(100, m_grid->GetShowThumbnail() ? 80 : 20);
}

// Returning null refuses the edit. Each cell of a drawing column can be edited, an empty one too,
// but in a sound column only lip-sync cells can, and media links not at all.
QWidget* DS_DopeSheetGridItem::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(index.column());
    if (!level)
        return nullptr;
    const bool drawing = IsDrawingType(level);
    const auto* sound = dynamic_cast<const AS_SoundLevel*>(level);
    if (!drawing && !(sound && sound->GetSoundCellType(index.row()) == 0))
        return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("cell editor"));
    editor->setFrame(false);
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^.*/\\\\<>:?\"|]*")), editor));
    return editor;
}

// The editor starts with the bare suffix or lip-sync name, not with the cell's displayed text,
// which may be put together from more parts. A cell without a drawing starts blank.
void DS_DopeSheetGridItem::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(index.column());
    UT_String text;
    if (AS_DopeSheetDrawingObj* drawing = DrawingAt(level, index.row()))
        text = drawing->GetNameSuffix();
    else if (const auto* sound = dynamic_cast<const AS_SoundLevel*>(level))
        sound->GetLipSyncName(index.row(), text);
    line->setText(text.ToQString());
}

void DS_DopeSheetGridItem::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // The controller's rename may end the edit again: tell it once.
    if (!line || s_renaming)
        return;
    s_renaming = true;
    // The event carries the text and the state of the rename key but no cell, so the edited cell
    // must still be the current one when it is raised.
    m_grid->PXGRenameCell(
        nullptr, UT_String(line->text()),
        PL_Keyboard::Flags(QGuiApplication::keyboardModifiers()).IsRenameExposureKeyPressed());
    s_renaming = false;
}

// Enter, Up and Down commit the text, close the editor and open it again one row on, so a column
// can be named without the mouse. Other keys go to the base class.
bool DS_DopeSheetGridItem::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad comes with the keypad modifier, which would otherwise fail the
        // test for no modifiers.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter =
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
        const bool vertical = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (enter || vertical) {
            // The cell is noted before the commit, because the rename it raises may move the
            // current cell.
            const QModelIndex at = m_grid->currentIndex();
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // From row 5, Up goes to 4 and Enter or Down to 6. Past either end the editor just
            // closes. The validity test is needed as well: an invalid index has row -1, and Enter
            // would turn that into row 0.
            const int next = at.row() + (key->key() == Qt::Key_Up ? -1 : 1);
            if (at.isValid() && next >= 0 && next < m_grid->numRows())
                m_grid->EditNext(next, at.column());
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// Cells belong to one group while neighbours have the same name suffix: if rows 4 to 7 all show
// drawing "3", row 6 gives 4. A cell without a drawing is its own start.
int DS_DopeSheetGridItem::GetStartOfGroup(int row, int column) const
{
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    AS_DopeSheetDrawingObj* drawing = DrawingAt(level, row);
    if (!drawing)
        return row;
    int first = row;
    while (first > 0) {
        AS_DopeSheetDrawingObj* above = DrawingAt(level, first - 1);
        if (!above || above->GetNameSuffix() != drawing->GetNameSuffix())
            break;
        --first;
    }
    return first;
}

// The zone is the lowest four pixel rows of a block's last cell: a cell from y = 100 to 119
// answers to 116 through 119. Presses there stretch the exposure, and hovering there changes the
// cursor, so both ask this method.
bool DS_DopeSheetGridItem::IsDragExposureZone(const QPoint& point, int row, int column) const
{
    const QRect cell = m_grid->visualRect(m_grid->GetModel()->index(row, column));
    if (!cell.isValid() || point.y() < cell.bottom() - 3 || point.y() > cell.bottom())
        return false;
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    AS_DopeSheetDrawingObj* drawing = DrawingAt(level, row);
    if (!drawing)
        return false;
    AS_DopeSheetDrawingObj* next = DrawingAt(level, row + 1);
    // Only the end of a block can be dragged: the next frame must be empty or hold another suffix.
    return !next || next->GetNameSuffix() != drawing->GetNameSuffix();
}

// Widens the selection from one wave cell to the whole sound that covers it. Lip-sync and empty
// cells leave the selection alone.
void DS_DopeSheetGridItem::SelectSoundAt(int row, int column) const
{
    const auto* sound = dynamic_cast<const AS_SoundLevel*>(m_grid->GetModel()->GetElement(column));
    long first = 0;
    long last = 0;
    if (sound && sound->GetSoundCellType(row) == 1 && sound->GetSoundRangeAt(row, first, last))
        m_grid->SelectCells(static_cast<int>(first), column, static_cast<int>(last), column);
}

void DS_DopeSheetGridItem::SelectSoundAt(int row1, int row2, int column) const
{
    const auto* sound = dynamic_cast<const AS_SoundLevel*>(m_grid->GetModel()->GetElement(column));
    long first = 0;
    long last = 0;
    if (!sound)
        return;
    // One part of the sound is selected, and row1 wins when both rows are given. For a sound on
    // rows 10 to 30, row1 = 15 selects 10 to 15, while row1 = -1 with row2 = 20 selects 20 to 30.
    if (row1 >= 0) {
        if (sound->GetSoundRangeAt(row1, first, last))
            m_grid->SelectCells(static_cast<int>(first), column, row1, column);
    } else if (row2 >= 0 && sound->GetSoundRangeAt(row2, first, last)) {
        m_grid->SelectCells(row2, column, static_cast<int>(last), column);
    }
}

// The names chosen here have to match those CreateMenus registers; a name without a menu shows
// nothing. The popup call returns at once, before an entry is picked.
void DS_DopeSheetGridItem::ShowContextMenu(int, int column, const QPoint& globalPos) const
{
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    if (!level)
        return;
    QString id;
    switch (level->GetLevelType()) {
    case AS_VECTOR_LEVEL:
        id = QStringLiteral("drawing");
        break;
    case AS_BITMAP_LEVEL:
        id = QStringLiteral("image");
        break;
    case AS_MEDIA_LINK_LEVEL:
        id = QStringLiteral("media");
        break;
    case AS_SOUND_LEVEL: {
        const auto* sound = dynamic_cast<const AS_SoundLevel*>(level);
        id = sound && sound->ContainLipSync() ? QStringLiteral("lipsync") : QStringLiteral("sound");
        break;
    }
    default:
        return;
    }
    if (QMenu* menu = m_grid->GetMenu(id))
        menu->popup(globalPos);
}

// Drawing, image and media columns share one header menu, while sound columns have two, chosen by
// whether they contain lip-sync.
void DS_DopeSheetGridItem::ShowTopContextMenu(int column, const QPoint& globalPos) const
{
    const AS_DopeSheetLevelObj* level = m_grid->GetModel()->GetElement(column);
    if (!level)
        return;
    QString id = QStringLiteral("elementTop");
    if (const auto* sound = dynamic_cast<const AS_SoundLevel*>(level))
        id = sound->ContainLipSync() ? QStringLiteral("lipsyncTop") : QStringLiteral("soundTop");
    if (QMenu* menu = m_grid->GetMenu(id))
        menu->popup(globalPos);
}

// Grid.

DS_DopeSheetGrid::DS_DopeSheetGrid(int rows, int columns, CThumbnailDrawingMgr* thumbnails, QWidget* parent,
                                   const char* name)
    : QTableView(parent), m_model(new DS_DopeSheetGridModel(this)), m_item(new DS_DopeSheetGridItem(this)),
      m_thumbnails(thumbnails)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    m_model->SetSize(rows, columns);
    setModel(m_model);
    setItemDelegate(m_item);
    m_horizontalStyle = new DS_HorizontalDopeSheetGridHeaderStyle(horizontalHeader(), this);
    m_verticalStyle = new DS_VerticalDopeSheetGridHeaderStyle(verticalHeader());
    m_headerHack = new DS_TableHeaderHack(this);
    m_autoScroll.setObjectName(QStringLiteral("Grid auto scroll timer"));
    // The timer fires once per start; StartAutoScroll starts it again itself, so it runs until
    // StopAutoScroll.
    m_autoScroll.setSingleShot(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing is left out of the triggers, which fits keyPressEvent, where other keys are dropped.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setAutoScroll(true);
    // A press on selected cells and a move drag them (an exposure-end drag
    // switches this off while it runs).
    setDragEnabled(true);
    setTabKeyNavigation(true);
    viewport()->setMouseTracking(true);
    // Header drags are allowed so that they can be reported; columnIndexChanged puts the section
    // back and lets the scene decide.
    horizontalHeader()->setSectionsMovable(true);
    // Qt's own floor is set to one pixel, leaving the real minimum to columnWidthChanged.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(100);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    AdjustAllRows();
    CreateMenus();
    m_rename = new GUT_RenameLineEdit(this, QStringLiteral("rename field"));
    m_rename->setAlignment(Qt::AlignCenter);
    m_rename->hide();
    // Mouse events reach a header through its viewport, so the filter goes on both and eventFilter
    // treats them alike.
    horizontalHeader()->installEventFilter(this);
    verticalHeader()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    // The payload kinds the grid registers itself for: elements, lists of elements, media links,
    // and template, sound, image and movie files.
    for (const DD_DragObjectType* type :
         {DD_DragVectorLevelDescriptor::s_pObjectType, DD_DragBitmapLevelDescriptor::s_pObjectType,
          DD_DragSoundLevelDescriptor::s_pObjectType, DD_DragLevelDescriptorList::s_pObjectType,
          DD_DragMediaLinkLevelDescriptor::s_pObjectType, DD_DragTemplateFileDescriptor::s_pObjectType,
          DD_DragSoundFileDescriptor::s_pObjectType, DD_DragImageFileDescriptor::s_pObjectType,
          DD_DragMovieFileDescriptor::s_pObjectType})
        AddSupportedObject(*type);
    ConnectTo(DD_QtComponent(viewport()));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column) { columnWidthChanged(column); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &DS_DopeSheetGrid::columnIndexChanged);
    connect(this, &QTableView::doubleClicked, this, &DS_DopeSheetGrid::OnDoubleClicked);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DS_DopeSheetGrid::OnContentsMoving);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &DS_DopeSheetGrid::OnContentsMoving);
    connect(&m_autoScroll, &QTimer::timeout, this, &DS_DopeSheetGrid::StartAutoScroll);
    // The selection model exists once setModel has run, so these connections must come after it.
    // Selection and current cell report to one slot, and a click that changes both raises the
    // event twice.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DS_DopeSheetGrid::OnSelectionChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DS_DopeSheetGrid::OnSelectionChanged);
}

DS_DopeSheetGrid::~DS_DopeSheetGrid() = default;

// Without an accelerator table the grid has no menus from here, and the methods that look one up
// then show nothing.
void DS_DopeSheetGrid::CreateMenus()
{
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    if (!table)
        return;
    std::map<UT_String, tMenuBarElem> menus;
    try {
        RM_LoadMenus(UT_String("dope_sheet_grid_menus.xml"), *table, this, &menus);
    } catch (const std::exception& error) {
        qWarning("%s", error.what()); // the menus read before the fault stay
    }
    // Only these names are taken from the file, and one that is absent or has no menu is skipped.
    // ShowContextMenu and ShowTopContextMenu choose among them by the kind of element.
    for (const char* id : {"element", "elementTop", "soundTop", "lipsyncTop", "drawing", "image", "media",
                           "sound", "lipsync"}) {
        const auto it = menus.find(UT_String(id));
        if (it != menus.end() && it->second.menu)
            SetMenu(QString::fromLatin1(id), it->second.menu);
    }
}

void DS_DopeSheetGrid::SetNumRows(int rows)
{
    m_model->SetSize(rows, m_model->columnCount());
}

void DS_DopeSheetGrid::SetNumCols(int columns)
{
    m_model->SetSize(m_model->rowCount(), columns);
}

int DS_DopeSheetGrid::RowHeight() const
{
    return DS_GridRowHeight(GlobalStrut().height(), m_showThumbnail);
}

// The default height serves rows added later, and the loop corrects those that differ. Skipping
// rows that already fit matters on sheets with thousands of frames.
void DS_DopeSheetGrid::AdjustAllRows()
{
    verticalHeader()->setDefaultSectionSize(RowHeight());
    for (int row = 0; row < numRows(); ++row)
        if (rowHeight(row) != RowHeight())
            setRowHeight(row, RowHeight());
}

void DS_DopeSheetGrid::AdjustAllCols()
{
    const int width = std::max(GlobalStrut().width(), 100);
    for (int column = 0; column < numCols(); ++column) {
        // The header signals a resize only when the width changes, so a column already at this
        // width calls the handler directly; otherwise observers would miss it.
        if (columnWidth(column) == width)
            columnWidthChanged(column); // unchanged widths are told too
        else
            setColumnWidth(column, width);
    }
}

// A width below the floor is not reported. Setting the floor makes the header signal again, and
// that second call passes the test and raises the event, so observers see only allowed widths.
void DS_DopeSheetGrid::columnWidthChanged(int column)
{
    const int width = columnWidth(column);
    if (width < kDS_MinColumnWidth) {
        setColumnWidth(column, kDS_MinColumnWidth); // told again, with the floor
        return;
    }
    PXGChangeColumnSize(nullptr, AS_COVisIdx(AS_COVisIdx::eDopeSheet, column), width);
}

// Qt answers -1 for a point past the last row or column. The far edges then become the last cell
// and the near ones 0, so in an empty grid bottom and right are -1 while top and left are 0.
void DS_DopeSheetGrid::GetVisibleCellRange(int& top, int& left, int& bottom, int& right) const
{
    const QRect area = viewport()->rect();
    top = std::max(0, rowAt(0));
    left = std::max(0, columnAt(0));
    bottom = rowAt(area.height());
    right = columnAt(area.width());
    if (bottom < 0)
        bottom = numRows() - 1;
    if (right < 0)
        right = numCols() - 1;
}

// Gives the smallest rectangle around the current cell and the selection together: current row 5
// with rows 8 to 10 selected gives 5 to 10. With neither, all four values are -1, and the tests
// for negative values let the first range replace that.
void DS_DopeSheetGrid::GetCellRange(int& top, int& left, int& bottom, int& right) const
{
    const QModelIndex current = currentIndex();
    top = bottom = current.row();
    left = right = current.column();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (top < 0 || range.top() < top)
            top = range.top();
        if (left < 0 || range.left() < left)
            left = range.left();
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
}

// Both arguments go in as grid columns and come out as the move rule leaves them, with a negative
// "to" for a refused move. Without a scene or an order they stay unchanged.
void DS_DopeSheetGrid::GetAbsoluteColumnIndexForMove(int& from, int& to) const
{
    const CDopeSheetObj* scene = GetScene();
    if (!scene || !scene->GetSPCompositionOrder())
        return;
    DS_ColumnMoveRule(*scene->GetSPCompositionOrder(), from, to);
}

void DS_DopeSheetGrid::columnIndexChanged(int, int fromIndex, int toIndex)
{
    // Moving the section back makes the header signal a second move, which must not be taken for
    // one by the user.
    if (m_movingBack)
        return;
    // The columns follow the scene: the header's own move is put back at once,
    // and the controller reorders the scene when the rule allows it.
    m_movingBack = true;
    horizontalHeader()->moveSection(toIndex, fromIndex);
    m_movingBack = false;
    int from = fromIndex;
    // Taking column 2 to place 5 means inserting before column 6, since the column itself leaves a
    // gap. Going back from 5 to 2 needs no correction and inserts before 2.
    int to = toIndex > fromIndex ? toIndex + 1 : toIndex; // insertion before column "to"
    GetAbsoluteColumnIndexForMove(from, to);
    if (to < 0 || !GetScene())
        return;
    PXGGridReOrder(nullptr, from, to);
    clearSelection();
    // The moved column is selected at its new place. The current cell is then set without touching
    // the selection, which would otherwise shrink to one cell.
    SelectCells(0, toIndex, numRows() - 1, toIndex);
    selectionModel()->setCurrentIndex(m_model->index(0, toIndex), QItemSelectionModel::NoUpdate);
}

void DS_DopeSheetGrid::OnSelectionChanged()
{
    PXGSelectionChange(nullptr);
}

void DS_DopeSheetGrid::OnDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_item->SelectSoundAt(index.row(), index.column());
    // The release that ends the double click would select the pressed
    // cell alone again: it is applied first, then the sound.
    m_soundAfterRelease = index;
}

void DS_DopeSheetGrid::OnContentsMoving()
{
    PXGRefreshList(nullptr);
}

// Each tick looks up the pointer's position itself, so scrolling goes on while the mouse is held
// still near an edge. The two flags say which directions the running drag may scroll, and a
// negative target on either axis leaves the view in place.
void DS_DopeSheetGrid::StartAutoScroll()
{
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    GetVisibleCellRange(top, left, bottom, right);
    const QSize area = viewport()->size();
    const int row =
        DS_AutoScrollTarget(pos.y(), area.height(), top, bottom, numRows() - 1, m_verticalAutoScroll);
    const int column =
        DS_AutoScrollTarget(pos.x(), area.width(), left, right, numCols() - 1, m_horizontalAutoScroll);
    if (row >= 0 && column >= 0)
        scrollTo(m_model->index(row, column));
    // Starts the next tick, so whoever ends a drag has to call StopAutoScroll.
    m_autoScroll.start(100);
}

void DS_DopeSheetGrid::StopAutoScroll()
{
    m_autoScroll.stop();
}

// Makes the cell both the current one and the whole selection, whereas SelectCells leaves the
// current cell where it was.
void DS_DopeSheetGrid::SelectCell(int row, int column)
{
    const QModelIndex at = m_model->index(row, column);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
}

// The corners can come in any order. The range replaces the earlier selection.
void DS_DopeSheetGrid::SelectCells(int row1, int column1, int row2, int column2)
{
    const QItemSelection range(m_model->index(std::min(row1, row2), std::min(column1, column2)),
                               m_model->index(std::max(row1, row2), std::max(column1, column2)));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

bool DS_DopeSheetGrid::IsSelected(int row, int column) const
{
    return selectionModel()->isSelected(m_model->index(row, column));
}

// The cell becomes current before its editor opens, because the commit and the step to the next
// row both start from the current cell.
void DS_DopeSheetGrid::EditNext(int row, int column)
{
    clearSelection();
    SelectCell(row, column);
    edit(m_model->index(row, column));
}

// Movement keys, Enter and F2 reach the table. Others are accepted and dropped unless a cell is
// being edited; accepting them also keeps them from going on to the parent widget.
void DS_DopeSheetGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F2:
        QTableView::keyPressEvent(event);
        return;
    default:
        // Typing over a cell neither edits nor searches.
        if (state() == QAbstractItemView::EditingState)
            QTableView::keyPressEvent(event);
        else
            event->accept();
    }
}

// A left press on the lower edge of a block starts an exposure drag and bypasses the table. Any
// other press goes to the table, which may select cells or begin a cell drag.
void DS_DopeSheetGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex at = indexAt(pos);
    if (event->button() == Qt::LeftButton && at.isValid() && state() != EditingState &&
        m_item->IsDragExposureZone(pos, at.row(), at.column())) {
        m_exposureDrag = true;
        // Otherwise the table could start dragging the cell while its exposure is stretched;
        // EndExposureDrag turns this on again.
        setDragEnabled(false);
        clearSelection();
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        scrollTo(at);
        m_horizontalAutoScroll = m_verticalAutoScroll = true;
        m_autoScroll.start(100);
        m_blockStartRow = m_item->GetStartOfGroup(at.row(), at.column());
        // Both rows start equal, so a press and release without movement changes nothing.
        m_endRow = m_pressRow = at.row();
        m_exposureColumn = AS_COVisIdx(AS_COVisIdx::eDopeSheet, at.column());
        m_pressX = pos.x();
        // The frame is kept in sheet coordinates, with the scroll offsets added, so it stays on
        // its cells while the view scrolls. A top at y = 40 with an offset of 200 is stored as
        // 240, and at offset 220 paintEvent draws it at 20.
        m_exposureRect = visualRect(m_model->index(m_blockStartRow, at.column()))
                             .united(visualRect(at))
                             .translated(horizontalOffset(), verticalOffset());
        viewport()->update();
        event->accept();
        return;
    }
    m_exposureDrag = false;
    // startDrag later checks this point rather than the pointer, which may have left the grid by
    // then.
    if (event->button() == Qt::LeftButton)
        m_pressPoint = pos;
    QTableView::mousePressEvent(event);
}

void DS_DopeSheetGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_exposureDrag) {
        // The button is up although no release arrived, so the drag ends here with the last row it
        // reached.
        if (!(event->buttons() & Qt::LeftButton)) {
            EndExposureDrag();
            return;
        }
        const int row = rowAt(pos.y());
        if (row >= 0) {
            // The end cannot go above the block's first row, so at least one frame remains: with a
            // block starting at row 4, pointing at row 2 gives 4. Below the last row rowAt gives
            // -1 and the earlier end stays.
            m_endRow = std::max(row, m_blockStartRow);
            const QRect end = visualRect(m_model->index(m_endRow, m_exposureColumn.index))
                                  .translated(horizontalOffset(), verticalOffset());
            m_exposureRect.setBottom(end.bottom());
            viewport()->update();
        }
        return;
    }
    // With no button down this only sets the cursor over the drag zone; it works because the
    // viewport tracks the mouse.
    if (event->buttons() == Qt::NoButton && state() != EditingState) {
        const QModelIndex at = indexAt(pos);
        if (at.isValid() && m_item->IsDragExposureZone(pos, at.row(), at.column()))
            viewport()->setCursor(Qt::SizeVerCursor);
        else
            viewport()->unsetCursor();
    }
    QTableView::mouseMoveEvent(event);
}

void DS_DopeSheetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_exposureDrag) {
        EndExposureDrag();
        return;
    }
    StopAutoScroll();
    QTableView::mouseReleaseEvent(event);
    if (m_soundAfterRelease.isValid()) {
        const QModelIndex sound = m_soundAfterRelease;
        // The stored cell is cleared before use, so the next plain release does not select the
        // sound again.
        m_soundAfterRelease = QModelIndex();
        m_item->SelectSoundAt(sound.row(), sound.column());
    }
}

// Reports the block's first row and its new last row, and only if the end moved: a block on rows 4
// to 7, pulled from 7 to 10, sends 4 and 10. The rest restores the grid for ordinary cell drags.
void DS_DopeSheetGrid::EndExposureDrag()
{
    if (m_endRow != m_pressRow)
        PXGUpdateDragExposure(nullptr, m_exposureColumn, m_blockStartRow, m_exposureColumn, m_endRow);
    viewport()->update();
    m_exposureDrag = false;
    setDragEnabled(true);
    viewport()->unsetCursor();
    StopAutoScroll();
}

// A right click inside the selection keeps it, so the menu can act on all selected cells;
// elsewhere the clicked cell is selected first. Empty space gets the general element menu.
void DS_DopeSheetGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex at = indexAt(event->pos());
    if (!at.isValid()) {
        if (QMenu* menu = GetElementMenu())
            menu->popup(event->globalPos());
        return;
    }
    if (!selectionModel()->isSelected(at)) {
        clearSelection();
        SelectCell(at.row(), at.column());
    }
    m_item->ShowContextMenu(at.row(), at.column(), event->globalPos());
}

void DS_DopeSheetGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    // Right of the last column and below the last row.
    const int right = numCols() ? columnViewportPosition(numCols() - 1) + columnWidth(numCols() - 1) : 0;
    // With no rows the edge is 0, and the whole viewport is filled with the button colour.
    const int bottom = numRows() ? rowViewportPosition(numRows() - 1) + rowHeight(numRows() - 1) : 0;
    const QRect area = viewport()->rect();
    const QBrush button = palette().brush(QPalette::Button);
    if (right < area.right())
        painter.fillRect(QRect(right, 0, area.width() - right, area.height()), button);
    if (bottom < area.bottom())
        painter.fillRect(QRect(0, bottom, area.width(), area.height() - bottom), button);
    // The drop bar and the exposure frame come after the table's own painting, so they lie over
    // the cells. The bar is not drawn during an exposure drag.
    if (m_dragOver && !m_exposureDrag && m_dropBar.isValid())
        painter.fillRect(m_dropBar, palette().color(QPalette::Text));
    if (m_exposureDrag) {
        painter.setPen(palette().color(QPalette::Text));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            m_exposureRect.translated(-horizontalOffset(), -verticalOffset()).adjusted(2, 2, -2, -2));
    }
}

// Adds to the headers what the grid needs: scrolling during header drags, notes as tooltips,
// renaming or editing a note by double click, and menus. Events not fully handled here go on to
// the table.
bool DS_DopeSheetGrid::eventFilter(QObject* object, QEvent* event)
{
    QHeaderView* columns = horizontalHeader();
    const bool columnHeader = object == columns || object == columns->viewport();
    const bool rowHeader = object == verticalHeader() || object == verticalHeader()->viewport();
    if (event->type() == QEvent::MouseButtonRelease && (columnHeader || rowHeader))
        StopAutoScroll();
    if (event->type() == QEvent::MouseButtonPress && (columnHeader || rowHeader)) {
        // A press in the column header scrolls sideways only, and one in the row header up and
        // down only.
        m_horizontalAutoScroll = columnHeader;
        m_verticalAutoScroll = rowHeader;
        m_autoScroll.start(100);
    }
    if (object == columns->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const AS_DopeSheetLevelObj* level = m_model->GetElement(columns->logicalIndexAt(help->pos()));
        if (level && !level->GetAnnotation().empty()) {
            QToolTip::showText(help->globalPos(), level->GetAnnotation().ToQString(), columns);
            return true;
        }
    }
    if (object == columns->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int column = columns->logicalIndexAt(pos);
        const AS_DopeSheetLevelObj* level = m_model->GetElement(column);
        if (level) {
            const int right = columns->sectionViewportPosition(column) + columns->sectionSize(column);
            // The right end of a header with a note belongs to its icon. With the column ending at
            // x = 300 and an icon 16 wide, a double click from 283 on asks for the note, and one
            // further left opens the rename field.
            if (!level->GetAnnotation().empty() &&
                pos.x() + 2 + m_horizontalStyle->GetAnnotationIconWidht() > right) {
                Q_EMIT EditAnnotationRequested();
                return true;
            }
            // The rename field is a child of the grid, not of the header, so the row header's
            // width is added to the section's position.
            m_rename->setGeometry(columns->sectionViewportPosition(column) + verticalHeader()->width(), 0,
                                  columns->sectionSize(column), columns->height());
            m_rename->Activate(level->GetLevelName());
        }
    }
    if (event->type() == QEvent::ContextMenu && (columnHeader || rowHeader)) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const int column = columnHeader ? columns->logicalIndexAt(menuEvent->pos()) : -1;
        // A click on a column header selects the whole column before its menu opens. The row
        // header and the space beside the columns give no column and get the general element menu.
        if (columnHeader && column >= 0) {
            clearSelection();
            selectionModel()->setCurrentIndex(m_model->index(0, column), QItemSelectionModel::NoUpdate);
            SelectCells(0, column, numRows() - 1, column);
            m_item->ShowTopContextMenu(column, menuEvent->globalPos());
        } else if (QMenu* menu = GetElementMenu()) {
            menu->popup(menuEvent->globalPos());
        }
        // The event ends here even when there is no menu to show.
        return true;
    }
    return QTableView::eventFilter(object, event);
}

// Drop target.

DD_DropMode DS_DopeSheetGrid::DragEnter(const DD_DragMessage& message,
                                        const DD_DragObjectDescriptor& descriptor)
{
    // Works out once per drag what is carried and how wide it is; CanDrop then uses these fields
    // on every move. Flags left from an earlier drag are overwritten first.
    m_horizontalAutoScroll = m_verticalAutoScroll = true;
    m_autoScroll.start(100);
    m_dragOver = true;
    m_levelPayload = false;
    // A template carries its elements beside its library item: the elements
    // say which columns it fits, the item is what drops.
    const DD_CarriedDescriptors carried(descriptor);
    const DD_DragLevelDescriptorList* levels = carried.levelDescriptors;
    const DD_DragFileDescriptor* file = carried.fileDescriptor;
    const AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    m_filePayload = file != nullptr;
    if (file) {
        m_draggedFileTags = file->GetDragCompareInfo();
        m_targetTags = DD_CellItrDragAdapter::CreateCellItrCompareInfo(cells);
        m_columnOffset = 0;
        m_draggedColumns = 1;
    }
    // This comes after the file part, so for a payload with both, the elements decide the offset
    // and width.
    if (levels) {
        m_levelPayload = true;
        m_draggedLevelTags = levels->GetDragCompareInfo();
        m_targetTags = DD_CellItrDragAdapter::CreateCellItrCompareInfo(cells);
        if (carried.inList) {
            // Not the sheet's own selection: its first element goes where pointed.
            m_columnOffset = 0;
            // The tags come three to a column, so 6 tags make 2 columns; an empty list still
            // counts as one.
            m_draggedColumns = static_cast<int>(std::max<std::size_t>(1, m_draggedLevelTags.size() / 3));
        } else {
            // Keeps the selection under the pointer as it was picked up. With columns 2 to 5
            // selected and the current cell in 4, the offset is 2 and the width 4, so pointing at
            // column 7 puts the left edge at 5.
            m_columnOffset = cells.GetCurrentPos().index - cells.GetLeftIdx().index;
            m_draggedColumns = cells.GetRightIdx().index - cells.GetLeftIdx().index + 1;
        }
    }
    return CanDrop(message, descriptor);
}

DD_DropMode DS_DopeSheetGrid::DragOver(const DD_DragMessage& message,
                                       const DD_DragObjectDescriptor& descriptor)
{
    return CanDrop(message, descriptor);
}

// Turns the pointer's position into a target, either between columns or on cells, moves the drop
// bar there and asks DS_DecideDrop for the mode. The target stays in the fields, where DropObject
// finds it.
DD_DropMode DS_DopeSheetGrid::CanDrop(const DD_DragMessage& message,
                                      const DD_DragObjectDescriptor& descriptor)
{
    const int x = message.m_x;
    const int y = message.m_y;
    m_dropRow = rowAt(y);
    const int pointed = columnAt(x);
    m_dropColumn = pointed - m_columnOffset;
    const QRect previous = m_dropBar;
    const int height = viewport()->height();
    if (pointed >= 0) {
        const QRect d = visualRect(m_model->index(std::max(0, m_dropRow), std::max(0, m_dropColumn)));
        int right = d.right();
        // The bar spans all dragged columns if the last one exists in both the tags and the grid;
        // otherwise it covers the first column alone.
        const int last = m_dropColumn + m_draggedColumns - 1;
        if (last < static_cast<int>(m_targetTags.size() / 3) && last < numCols())
            right = visualRect(m_model->index(std::max(0, m_dropRow), last)).right();
        const QRect q = visualRect(m_model->index(std::max(0, m_dropRow), pointed));
        // The left ten pixels of a column mean insertion before it: with the column starting at x
        // = 200, 200 to 209 insert and 210 onward drops on the cells. An insertion goes where the
        // pointer is, without the offset.
        if (x < q.left() + 10) {
            m_insertColumn = true;
            m_dropColumn = pointed;
            m_dropBar = QRect(q.left(), 0, 2, height);
        } else {
            m_insertColumn = false;
            m_dropBar = QRect(QPoint(d.left(), d.top() - 2), QPoint(right, d.top() + 2));
        }
    } else {
        // Right of the last column the drop adds a column at the end, and the bar stands at that
        // edge, or at x = 0 in an empty grid.
        m_insertColumn = true;
        const int lastColumn = numCols() - 1;
        const int edge = lastColumn >= 0 ? columnViewportPosition(lastColumn) + columnWidth(lastColumn) : 0;
        m_dropBar = QRect(edge, 0, 2, height);
        m_dropColumn = numCols();
    }
    // The old place and the new one are both repainted, or the bar would leave a trail.
    viewport()->update(previous.adjusted(-1, -1, 1, 1));
    viewport()->update(m_dropBar.adjusted(-1, -1, 1, 1));

    const AS_CellIterator& cells = AS_GlobalCellIteratorObservable;
    DS_DropQuery query;
    query.insertColumn = m_insertColumn;
    query.selfDrag = m_selfDrag;
    // The target cell must lie within the selection in both directions, frames and columns.
    query.insideOwnSelection = m_dropRow >= cells.GetTopFrame() && m_dropRow <= cells.GetBottomFrame() &&
                               m_dropColumn >= cells.GetLeftIdx().index &&
                               m_dropColumn <= cells.GetRightIdx().index;
    query.levelPayload = m_levelPayload;
    query.filePayload = m_filePayload;
    query.copyKey = message.m_copyKey;
    query.linkKey = message.m_linkKey;
    // The Shift state is kept because DropObject receives no message to read it from.
    query.shiftKey = m_shiftHeld = message.m_shiftKey;
    query.mediaLinkEnabled = m_mediaLinkEnabled;
    query.dropColumn = m_dropColumn;
    query.selectionLeft = cells.GetLeftIdx().index;
    query.renderWith = CanRenderWith(descriptor);
    query.draggedLevelTags = m_draggedLevelTags;
    query.draggedFileTags = m_draggedFileTags;
    query.targetTags = m_targetTags;
    return DS_DecideDrop(query);
}

void DS_DopeSheetGrid::DragLeave()
{
    StopAutoScroll();
    // The area is marked for repainting before the rectangle is cleared, since it is not known
    // afterwards.
    viewport()->update(m_dropBar.adjusted(-1, -1, 1, 1));
    m_dropBar = QRect();
    m_dragOver = false;
}

// Uses the target left by the last CanDrop, so the event goes out before DragLeave clears the
// drag. The row is -1 when the pointer was below the last frame, and then becomes 0.
bool DS_DopeSheetGrid::DropObject(const DD_DropMode& mode, DD_DragObject& object)
{
    bool taken = false;
    if ((m_levelPayload || m_filePayload) && mode.IsDrop()) {
        PXDropDrag(nullptr, &object, mode, m_insertColumn, m_shiftHeld,
                   AS_COVisIdx(AS_COVisIdx::eDopeSheet, m_dropColumn), std::max(0, m_dropRow));
        taken = true;
    }
    DragLeave();
    return taken;
}

void DS_DopeSheetGrid::startDrag(Qt::DropActions)
{
    // The pressed cell decides: a quick drag, or a busy program, may take
    // the pointer out of the grid before the table starts the drag.
    if (state() == EditingState || !indexAt(m_pressPoint).isValid())
        return;
    // Observers are told the selection before the drag begins, so that what they carry matches the
    // grid.
    PXGSelectionChange(nullptr); // the controller drags the grid's selection
    // The flag covers just the time of the drag, and CanDrop passes it on to tell the grid's own
    // cells from a payload brought from elsewhere.
    m_selfDrag = true;
    PXStartDrag(nullptr); // returns when the drop is done
    StopAutoScroll();
    m_dropBar = QRect();
    m_dragOver = false;
    viewport()->update();
    m_selfDrag = false;
}

// Shows a drawing cell's note as its tooltip. Outside the cells the index has column -1, which
// gives no element, and the event goes on to the table.
bool DS_DopeSheetGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex at = indexAt(help->pos());
        const auto* drawings = dynamic_cast<const AS_DrawingLevelObj*>(m_model->GetElement(at.column()));
        if (at.isValid() && drawings && !drawings->GetCellAnnotation(at.row()).empty()) {
            QToolTip::showText(help->globalPos(), drawings->GetCellAnnotation(at.row()).ToQString(),
                               viewport());
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}
