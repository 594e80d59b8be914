/*
 * Collects the threshold, filter and type for vectorizing a bitmap and shows a trial result. The
 * bitmap is a copy of the one passed in or the first of the files picked by browsing. Changing a
 * setting marks the preview stale; the preview button runs the vectorizer and marks it current
 * again. UpdateGuiControlState() derives what is enabled from the bitmap, that mark, the shown
 * picture and the type, so it has to follow a change to these. Accepted settings stay in static
 * members and are restored by the next dialog.
 */
#include "DS_ImportVectorizeDlg.h"

#include "AS_CellIteratorObservable.h"
#include "BM_Bitmap.h"
#include "BM_System.h"
#include "CAnimationSetObj.h"
#include "DS_DialogSupport.h"
#include "GUT_FileDialog.h"
#include "GUT_ProgressWnd.h"
#include "IM_BmpVectorize.h"
#include "UI_OKCancelButtons.h"

#include <QButtonGroup>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// The filter codes by button id.
constexpr unsigned kFilterCodes[] = {IM_BmpVectorize::kNoFilter, IM_BmpVectorize::kMean5,
                                     IM_BmpVectorize::kMean9, IM_BmpVectorize::kHighPass,
                                     IM_BmpVectorize::kSharpening};
constexpr int kPreviewSide = 1024;
// Zooming out scales by 1 / 1.1, so a step in and a step out cancel.
constexpr double kZoomStep = 1.1;

} // namespace

template <class T> T* DS_ImportVectorizeDlg::Find(const char* name) const
{
    return DS_FindControl<T>(GetDialog(), name);
}

DS_ImportVectorizeDlg::DS_ImportVectorizeDlg(QWidget* parent, bool fromFiles, const BM_Bitmap* bitmap)
    : UI_DialogController(parent, "Import and Vectorize Dialog")
{
    // Both groups are made before the form loads, because the getters use them without a null
    // test.
    m_typeGroup = new QButtonGroup(this);
    m_filterGroup = new QButtonGroup(this);
    if (!LoadDialog(kFormPath, parent, true))
        return;
    int id = 0;
    // Listed in id order; GetVectorizeType() tests for id 1, the texture button.
    for (const char* name : {"_blackNWhiteRBtn", "_withTextureRBtn"})
        if (auto* button = Find<QRadioButton>(name))
            m_typeGroup->addButton(button, id++);
    id = 0;
    // The same order as kFilterCodes, which GetFilter() indexes with the id.
    for (const char* name :
         {"m_noFilterButton", "m_mean5Button", "m_mean9Button", "m_highpassButton", "m_sharpeningButton"})
        if (auto* button = Find<QRadioButton>(name))
            m_filterGroup->addButton(button, id++);
    for (QButtonGroup* group : {m_typeGroup, m_filterGroup}) {
        group->setExclusive(true);
        if (QAbstractButton* first = group->button(0))
            first->setChecked(true);
        // setChecked() does not emit clicked, so restoring the last settings does not run
        // OnParametersChange() through the buttons.
        for (QAbstractButton* button : group->buttons())
            connect(button, &QAbstractButton::clicked, this, &DS_ImportVectorizeDlg::OnParametersChange);
    }
    m_threshold = Find<QSpinBox>("m_thresholdEdit");
    if (m_threshold) {
        m_threshold->setRange(0, 100);
        m_threshold->setValue(70);
        connect(m_threshold, &QSpinBox::valueChanged, this, &DS_ImportVectorizeDlg::OnSpinBoxValueChanged);
    }

    m_preview = Find<QGraphicsView>("_previewGV");
    if (m_preview) {
        m_preview->setDragMode(QGraphicsView::ScrollHandDrag);
        m_preview->setRenderHint(QPainter::Antialiasing);
        // A view does not own the scene it is given; the view as parent makes sure the scene is
        // deleted with it.
        m_scene = new QGraphicsScene(m_preview);
        // Holds only until the first preview, which sets the scene to the size of its picture.
        m_scene->setSceneRect(0, 0, 200, 200);
        m_preview->setScene(m_scene);
    }
    m_previewButton = Find<QPushButton>("_previewBtn");
    m_zoomIn = Find<QPushButton>("_zoomInBtn");
    m_zoomOut = Find<QPushButton>("_zoomOutBtn");
    m_filesText = Find<QLineEdit>("_filesTxt");
    if (m_filesText)
        m_filesText->setReadOnly(true);
    // Holding a zoom button down keeps zooming.
    for (QPushButton* zoom : {m_zoomIn, m_zoomOut})
        if (zoom)
            zoom->setAutoRepeat(true);
    if (m_previewButton)
        connect(m_previewButton, &QPushButton::clicked, this, &DS_ImportVectorizeDlg::OnPressPreviewBtn);
    if (m_zoomIn)
        connect(m_zoomIn, &QPushButton::clicked, this, &DS_ImportVectorizeDlg::OnZoomInPreview);
    if (m_zoomOut)
        connect(m_zoomOut, &QPushButton::clicked, this, &DS_ImportVectorizeDlg::OnZoomOutPreview);

    auto* browse = Find<QPushButton>("_browseBtn");
    if (fromFiles) {
        if (browse)
            connect(browse, &QPushButton::clicked, this, &DS_ImportVectorizeDlg::OnBrowse);
    } else {
        for (QWidget* widget : {static_cast<QWidget*>(Find<QGroupBox>("_filesSelectionGroup")),
                                static_cast<QWidget*>(browse), static_cast<QWidget*>(m_filesText)})
            if (widget)
                widget->hide();
        // The dialog keeps its own copy, so the caller's bitmap stays with the caller.
        if (bitmap)
            m_bitmap.reset(bitmap->Duplicate());
    }
    if (UI_OKCancelButtons* pair = InstallOKCancelButtons(UT_String("m_OKCancelButtons")))
        m_ok = pair->getOKButton();
    LoadLastSettings();
    // Follows the restored settings, because the restored type decides whether filter and
    // threshold are enabled.
    UpdateGuiControlState();
    // The delay of 0 opens the file dialog from the event loop, after the constructor has
    // returned.
    if (fromFiles)
        QTimer::singleShot(0, this, &DS_ImportVectorizeDlg::OnBrowse);
}

DS_ImportVectorizeDlg::~DS_ImportVectorizeDlg() = default;

unsigned char DS_ImportVectorizeDlg::GetThreshold() const
{
    // Without the field the last accepted value counts. A field value of 70 gives 17850 / 100 =
    // 178.
    const int value = m_threshold ? m_threshold->value() : s_lastThreshold;
    // value x 2.55, truncated, in integers so that 100 gives 255.
    return static_cast<unsigned char>(std::min(255, std::max(0, value) * 255 / 100));
}

bool DS_ImportVectorizeDlg::GetVectorizeType() const
{
    return m_typeGroup->checkedId() == 1;
}

unsigned DS_ImportVectorizeDlg::GetFilter() const
{
    const int id = m_filterGroup->checkedId();
    // An id of -1, no button checked, falls back to no filter.
    return id >= 0 && id < int(std::size(kFilterCodes)) ? kFilterCodes[id] : IM_BmpVectorize::kNoFilter;
}

void DS_ImportVectorizeDlg::LoadLastSettings()
{
    if (m_threshold) {
        // Without the blocker, restoring the value would run OnParametersChange() as if the user
        // had edited it.
        const QSignalBlocker quiet(m_threshold);
        m_threshold->setValue(s_lastThreshold);
    }
    if (QAbstractButton* type = m_typeGroup->button(s_lastVectorizeType))
        type->setChecked(true);
    if (QAbstractButton* filter = m_filterGroup->button(s_lastFilter))
        filter->setChecked(true);
}

void DS_ImportVectorizeDlg::StoreLastSettings() const
{
    if (m_threshold)
        s_lastThreshold = m_threshold->value();
    // checkedId() is -1 when nothing is checked; 0, the first button, is stored in that case.
    s_lastVectorizeType = std::max(0, m_typeGroup->checkedId());
    s_lastFilter = std::max(0, m_filterGroup->checkedId());
}

void DS_ImportVectorizeDlg::UpdateGuiControlState()
{
    const bool hasBitmap = m_bitmap != nullptr;
    // There is something to preview only with a bitmap whose shown result is missing or stale.
    if (m_previewButton)
        m_previewButton->setEnabled(hasBitmap && !m_upToDate);
    if (m_ok)
        m_ok->setEnabled(hasBitmap);
    const bool zoom = m_picture && m_picture->isVisible();
    for (QPushButton* button : {m_zoomIn, m_zoomOut})
        if (button)
            button->setEnabled(zoom);
    // With texture, filter and threshold are only disabled: they keep their values, and
    // OnUpdatePreview() still passes them on.
    const bool blackAndWhite = !GetVectorizeType();
    for (QAbstractButton* button : m_filterGroup->buttons())
        button->setEnabled(blackAndWhite);
    if (m_threshold)
        m_threshold->setEnabled(blackAndWhite);
}

void DS_ImportVectorizeDlg::OnParametersChange()
{
    m_upToDate = false;
    UpdateGuiControlState();
}

void DS_ImportVectorizeDlg::OnSpinBoxValueChanged(int)
{
    OnParametersChange();
}

void DS_ImportVectorizeDlg::OnUpdateFinished()
{
    m_upToDate = true;
    UpdateGuiControlState();
}

void DS_ImportVectorizeDlg::OnToggleAutoRefresh(int state)
{
    if (state == Qt::Checked)
        OnUpdatePreview();
}

void DS_ImportVectorizeDlg::OnPressPreviewBtn()
{
    OnUpdatePreview();
}

void DS_ImportVectorizeDlg::OnUpdatePreview()
{
    if (!m_bitmap)
        return;
    auto vectorizer =
        std::make_unique<IM_BmpVectorize>(AS_GlobalCellIteratorObservable, CAnimationSetObj::s_pAS);
    vectorizer->Init(m_bitmap.get());
    auto progress = std::make_unique<GUT_ProgressWnd>(m_preview, "Vectorize Preview", false);
    QPixmap picture;
    vectorizer->GetPreview(picture, UT_Rect(0, 0, kPreviewSide, kPreviewSide), GetThreshold(), GetFilter(),
                           GetVectorizeType() ? 1u : 0u, progress.get());
    // The progress window is gone before the new picture is shown.
    progress.reset();
    vectorizer.reset();
    // This call refreshes the controls while the preview still counts as stale; OnUpdateFinished()
    // then marks it current, which disables the preview button.
    OnNewPrevew(picture);
    OnUpdateFinished();
}

void DS_ImportVectorizeDlg::OnNewPrevew(QPixmap previewPixmap)
{
    if (!m_scene)
        return;
    // Only the first preview sizes the scene and fits the view. Later ones just swap the pixmap,
    // so the zoom the user has chosen stays.
    if (!m_picture) {
        m_picture = m_scene->addPixmap(previewPixmap);
        m_scene->setSceneRect(0, 0, previewPixmap.width(), previewPixmap.height());
        if (m_preview)
            m_preview->fitInView(m_picture, Qt::KeepAspectRatioByExpanding);
    } else {
        m_picture->setPixmap(previewPixmap);
    }
    m_picture->show();
    m_scene->invalidate(m_scene->sceneRect(), QGraphicsScene::ItemLayer);
    UpdateGuiControlState();
}

void DS_ImportVectorizeDlg::OnZoomInPreview()
{
    if (m_preview)
        m_preview->scale(kZoomStep, kZoomStep);
}

void DS_ImportVectorizeDlg::OnZoomOutPreview()
{
    if (m_preview)
        m_preview->scale(1.0 / kZoomStep, 1.0 / kZoomStep);
}

void DS_ImportVectorizeDlg::OnBrowse()
{
    if (!BM_System::Initialize())
        return;
    UT_String extension;
    UT_String filter;
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    PL_FileSpec pictures;
    pictures.InitUserPicturesFolder();
    const std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(true, pictures, filter, GetDialog(), "ImageImport", UT_String());
    // Cancelling keeps the former files, bitmap and preview.
    if (files.empty())
        return;
    m_files = files;
    QString names;
    // A comma and a blank follow each name, the last one included.
    for (const PL_FileSpec& file : m_files)
        names += file.GetName(true).ToQString() + QStringLiteral(", ");
    if (m_filesText)
        m_filesText->setText(names);
    // The old bitmap is freed before the next is loaded, so the two are not in memory together.
    m_bitmap.reset();
    // Only the first file is loaded, and the preview shows that one. If the load yields null, the
    // update below disables OK and the preview button.
    m_bitmap.reset(BM_System::Load(m_files.front(), 32));
    // The picture of the former file stays in the scene until the next preview, so it has to count
    // as stale.
    m_upToDate = false;
    UpdateGuiControlState();
}

void DS_ImportVectorizeDlg::Accept()
{
    // A missing field counts as -1 and is refused like a value out of range, before anything is
    // stored.
    const int threshold = m_threshold ? m_threshold->value() : -1;
    if (threshold < 0 || threshold > 100) {
        DS_ShowError("IDS_INVALID_THRESHOLD");
        return;
    }
    // Stored on OK alone, so a cancelled dialog leaves the last settings as they were.
    StoreLastSettings();
    UI_DialogController::Accept();
}
