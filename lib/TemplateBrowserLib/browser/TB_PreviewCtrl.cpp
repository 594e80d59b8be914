/*
 * Shows one selected library item, scene or drawing as a picture with a play button and a frame
 * slider. SelectItem works out the number of frames and, for a library item, holds the media
 * object; Enable then sets the controls to match, and DrawFrame paints the current frame from the
 * cache or by rendering. Playing goes through the slider: a timer tick moves it, its value change
 * sets the current frame, and that redraws. A resize empties the cache and fits the frame renderer
 * to the new size. An id of 0 means nothing is selected.
 */
#include "TB_PreviewCtrl.h"

#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "MMX_FrameRenderer.h"
#include "MMX_RenderUtil.h"
#include "RM_IconSet.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "TB_FileNodes.h"
#include "TB_ItemCol.h"
#include "TB_TemplateNode.h"
#include "VS_RGBA.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QSlider>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Frames kept before the cache starts over, at four bytes a pixel.
constexpr double kPreviewCacheBytes = 20000000.0;

VS_RGBA PreviewBackground(const QWidget& widget)
{
    const QColor colour = widget.palette().color(QPalette::Base);
    return VS_RGBA(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                   static_cast<std::uint8_t>(colour.blue()), 255);
}

// The bottom frame of a visible full iteration, plus one.
unsigned int PreviewFrameCount(AS_CellIterator& cells)
{
    // Frames are counted from 0, so a bottom frame of 23 gives 24 frames; a negative bottom gives
    // 0, which keeps the cast to unsigned from wrapping.
    cells.BeginVisibleFullIteration(true);
    const int bottom = cells.GetBottomRight().frame;
    return bottom < 0 ? 0u : static_cast<unsigned int>(bottom) + 1u;
}

} // namespace

TB_PreviewCtrl::TB_PreviewCtrl(TB_ItemCol& items, QWidget* parent)
    : QWidget(parent), m_items(items), m_canvas(std::make_unique<SR_BitMapCanvasQImage>()),
      m_renderer(std::make_unique<SR_BitMapRenderer>(true, true, false, false, true, true, false)),
      m_frameRenderer(std::make_unique<MMX_FrameRenderer>())
{
    setObjectName(QStringLiteral("Template Browser Preview Ctrl"));
    m_timer = new QTimer(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    // The pane may shrink below its controls: it hides them then.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The stretching spacer keeps the control row at the bottom. The picture label is not in the
    // layout: SizeUI places it by hand in the room above.
    m_layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_controls = new QHBoxLayout;
    m_controls->setContentsMargins(5, 5, 5, 5);
    m_controls->setSpacing(6);
    m_layout->addLayout(m_controls);

    m_enableBox = new QCheckBox(this);
    m_enableBox->setObjectName(QStringLiteral("enable button"));
    m_enableBox->setMinimumSize(20, 20);
    m_enableBox->setMaximumSize(20, 20);
    m_enableBox->setChecked(true);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("frame slider"));
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_playStop = new QToolButton(this);
    m_playStop->setObjectName(QStringLiteral("Play-Stop"));
    m_playStop->setFixedSize(20, 20);
    m_playStop->setCheckable(true);
    m_playStop->setIcon(RM_LoadFadeToggleWhiteIconSet(UT_String("icons/TemplateBrowserLib/play.png"),
                                                      UT_String("icons/TemplateBrowserLib/stop.png"),
                                                      palette().color(QPalette::Button).rgb()));
    m_controls->addWidget(m_enableBox);
    m_controls->addWidget(m_slider);
    m_controls->addWidget(m_playStop);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("preview label"));
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setFrameShadow(QFrame::Sunken);
    QPalette labelPalette = m_picture->palette();
    labelPalette.setColor(QPalette::Window, palette().color(QPalette::Window));
    m_picture->setPalette(labelPalette);
    m_picture->setAutoFillBackground(true);

    SetupFrameRenderer();

    connect(m_playStop, &QToolButton::toggled, this, &TB_PreviewCtrl::OnPlayStop);
    connect(m_enableBox, &QCheckBox::toggled, this, &TB_PreviewCtrl::OnEnableButton);
    connect(m_slider, &QSlider::valueChanged, this, &TB_PreviewCtrl::OnFrameSliderValueChanged);
    connect(m_timer, &QTimer::timeout, this, &TB_PreviewCtrl::OnTimeout);
    Enable();
    RedrawPreview();
}

TB_PreviewCtrl::~TB_PreviewCtrl()
{
    m_timer->stop();
    // The collection may be gone already: only the media object is given back.
    if (AS_MediaObj* media = m_media.get()) {
        // The raw pointer is taken before the member is reset, as the media manager needs it to
        // release the object. Without a project or manager just the member is cleared.
        m_media.reset();
        if (m_project && m_project->GetMediaManager())
            m_project->GetMediaManager()->ReleaseMediaObj(media);
    }
    m_frameRenderer.reset();
}

bool TB_PreviewCtrl::IsPlaying() const
{
    return m_timer->isActive();
}

// The frame renderer borrows the canvas and renderer, which this object owns. SizeUI calls this
// again when the picture size no longer matches the canvas.
void TB_PreviewCtrl::SetupFrameRenderer()
{
    m_frameRenderer->Setup(true, static_cast<unsigned>(std::max(m_pictureWidth, 1)),
                           static_cast<unsigned>(std::max(m_pictureHeight, 1)), m_canvas.get(), nullptr,
                           m_renderer.get(), 32);
}

// Drops what belonged to the old item when the id changes, then works out the new item's frame
// count. The id is stored just where an element turned out usable, so after a failed load of a new
// item m_selectedId stays 0 and the pane shows empty. Selecting the same id again keeps the cache
// and the current frame; Refresh is the way to force a new start.
void TB_PreviewCtrl::SelectItem(TB_ItemId const& id)
{
    if (id != m_selectedId) {
        m_selectedId = 0;
        StopTimer();
        if (AS_MediaObj* media = m_media.get()) {
            m_media.reset();
            if (m_project && m_project->GetMediaManager())
                m_project->GetMediaManager()->ReleaseMediaObj(media);
        }
        m_frameCount = 0;
        m_currentFrame = 0;
        EmptyCache();
        m_renderer->FreeTextureMemory();
    }
    if (!m_project)
        return;
    if (!m_previewOn) {
        // With the preview switched off the id is still remembered, so that OnEnableButton can
        // bring the item up through Refresh later.
        m_selectedId = id;
        m_frameCount = 0;
    } else {
        m_frameCount = 0;
        const TB_ItemElem& element = m_items.At(id);
        auto* item = dynamic_cast<TB_TemplateNode*>(element.GetNode());
        if (element.IsDrawing()) {
            m_frameCount = 1;
            m_selectedId = id;
        } else if (!element.GetNode() && !element.IsLevel() && element.GetDopeSheet()) {
            CDopeSheetObj* scene = element.GetDopeSheet();
            AS_CellIterator cells(scene, scene->GetSPCompositionOrder());
            m_frameCount = PreviewFrameCount(cells);
            m_selectedId = id;
        } else if (item && !dynamic_cast<TB_SoundFileNode*>(item) && m_project->GetMediaManager()) {
            AS_MediaObj* media = m_project->GetMediaManager()->FindOrAddTemplate(*item);
            AS_CellIterator cells;
            if (media && media->Load() && media->GetCellIterator(cells)) {
                if (CDopeSheetObj* scene = media->GetDopeSheet())
                    scene->AddDefaultLevels(m_project->GetCameraWidth(), m_project->GetCameraHeight());
                m_frameCount = PreviewFrameCount(cells);
                m_media = media;
                m_selectedId = id;
            } else if (media) {
                m_project->GetMediaManager()->ReleaseMediaObj(media);
            }
        }
    }
    Enable();
    RedrawPreview();
}

// The id is copied first: ClearSelection sets m_selectedId to 0, and passing the member itself
// would select nothing. Going through 0 makes the id differ, which forces the cache and the media
// object to be dropped.
void TB_PreviewCtrl::Refresh()
{
    const TB_ItemId id = m_selectedId;
    ClearSelection();
    SelectItem(id);
}

// Play and slider need at least two frames: 24 frames give a slider range of 0 to 23. Signals are
// blocked while the controls are set, since otherwise setChecked would start or stop the timer
// through OnPlayStop and setValue would change the current frame; the earlier blocked state is put
// back afterwards.
void TB_PreviewCtrl::Enable()
{
    m_enabled = !m_playStop->isHidden() && m_selectedId != 0 && m_project && m_previewOn;
    const bool playable = m_enabled && m_frameCount >= 2;
    const bool blocked = m_playStop->blockSignals(true);
    m_playStop->setEnabled(playable);
    m_playStop->setChecked(m_timer->isActive());
    m_playStop->blockSignals(blocked);
    const bool sliderBlocked = m_slider->blockSignals(true);
    m_slider->setEnabled(playable);
    if (playable) {
        m_slider->setRange(0, static_cast<int>(m_frameCount) - 1);
        m_slider->setValue(static_cast<int>(m_currentFrame));
    } else {
        m_slider->setRange(0, 1);
        m_slider->setValue(0);
    }
    m_slider->blockSignals(sliderBlocked);
}

void TB_PreviewCtrl::RedrawPreview()
{
    if (isVisible())
        DrawFrame(m_currentFrame);
}

void TB_PreviewCtrl::ShowEmptyPicture()
{
    m_picture->setPixmap(QPixmap());
    m_picture->setAutoFillBackground(true);
}

// Cached pictures can be reused as they are because the cache is emptied when the item or the size
// changes. A frame that can't be rendered shows empty and is not cached, so the next redraw tries
// again.
void TB_PreviewCtrl::DrawFrame(unsigned int frame)
{
    if (!m_enabled) {
        ShowEmptyPicture();
        return;
    }
    if (auto cached = m_cache.find(frame); cached != m_cache.end()) {
        m_picture->setAutoFillBackground(false);
        m_picture->setPixmap(cached->second);
        return;
    }
    const VS_RGBA background = PreviewBackground(*this);
    m_canvas->SetBackground(background);
    const TB_ItemElem& element = m_items.At(m_selectedId);
    bool drawn = false;
    if (element.GetNode()) {
        drawn = m_media.get() &&
                MMX_RenderUtil::RenderMediaAsSceneOrDrawing(m_canvas.get(), background, m_renderer.get(),
                                                            *m_frameRenderer, m_media.get(), frame);
    } else if (element.IsDrawing()) {
        AS_DrawingLevelObj* level = element.GetDrawingLevel();
        AS_DopeSheetDrawingObj* drawing = level ? level->GetDrawing(element.GetDrawingId()) : nullptr;
        if (drawing) {
            m_renderer->FreeTextureMemory();
            drawn = MMX_RenderUtil::RenderDrawing(drawing, element.GetDopeSheet(), m_canvas.get(), background,
                                                  m_renderer.get());
        }
    } else if (!element.IsLevel() && element.GetDopeSheet()) {
        // The scene is lent to the frame renderer for this one frame and taken back, so that no
        // pointer to it stays behind if the scene is deleted later.
        m_frameRenderer->SetRenderScene(element.GetDopeSheet());
        m_frameRenderer->Render(static_cast<int>(frame));
        m_frameRenderer->SetRenderScene(nullptr);
        drawn = true;
    }
    if (!drawn || !m_canvas->GetImage()) {
        ShowEmptyPicture();
        return;
    }
    const QPixmap picture = QPixmap::fromImage(*m_canvas->GetImage());
    m_picture->setAutoFillBackground(false);
    m_picture->setPixmap(picture);
    // Tested with the count before this frame is added, so the cache can pass the limit by one
    // picture before it starts over.
    if (IsCacheFull(m_cache.size(), m_pictureWidth, m_pictureHeight))
        EmptyCache();
    m_cache[frame] = picture;
}

// At 500 by 400 a frame takes 800,000 bytes: 25 frames come to exactly 20,000,000 and are not
// full, 26 are. The product is taken in double, so large sizes do not overflow an int.
bool TB_PreviewCtrl::IsCacheFull(std::size_t frames, int width, int height)
{
    return static_cast<double>(frames) * width * height * 4.0 > kPreviewCacheBytes;
}

void TB_PreviewCtrl::resizeEvent(QResizeEvent* event)
{
    // SizeUI runs first because Enable reads whether it hid the controls, and the redraw needs the
    // new picture size. Updates are off meanwhile so that the steps between are not painted.
    setUpdatesEnabled(false);
    const QSize size = event->size();
    SizeUI(size.width() >= 75 && size.height() >= 60, size.width(), size.height());
    QWidget::resizeEvent(event);
    Enable();
    RedrawPreview();
    setUpdatesEnabled(true);
}

void TB_PreviewCtrl::SizeUI(bool show, int width, int height)
{
    EmptyCache();
    QWidget* const controls[] = {m_enableBox, m_playStop, m_slider, m_picture};
    for (QWidget* control : controls)
        control->setVisible(show);
    if (!show)
        return;
    m_controls->activate();
    const int available = width - 10;
    const int availableHeight = height - m_controls->minimumSize().height() - 12;
    const TB_ItemElem& element = m_items.At(m_selectedId);
    double aspect = 1.0;
    const bool cameraShaped =
        element.GetNode() || (!element.IsLevel() && !element.IsDrawing() && element.GetDopeSheet());
    if (cameraShaped && m_project && m_project->GetCameraHeight() > 0)
        aspect = static_cast<double>(m_project->GetCameraWidth()) / m_project->GetCameraHeight();
    int pictureWidth = 0;
    int pictureHeight = 0;
    int x = 5;
    int y = 5;
    // With a pane of 300 by 240 and a control row 30 high the room is 290 by 198. A 1920 by 1080
    // camera is wider than that room, so the picture gets the full width and a height of 163, at y
    // 22; a square one gets 198 by 198 at x 51. One pixel is then taken off width and height.
    if (availableHeight > 0 && aspect > static_cast<double>(available) / availableHeight) {
        pictureWidth = available;
        pictureHeight = static_cast<int>(available / aspect);
        y = (availableHeight - pictureHeight) / 2 + 5;
    } else {
        pictureWidth = static_cast<int>(aspect * availableHeight);
        pictureHeight = availableHeight;
        x = (available - pictureWidth) / 2 + 5;
    }
    m_pictureWidth = std::max(pictureWidth - 1, 1);
    m_pictureHeight = std::max(pictureHeight - 1, 1);
    m_picture->move(x, y);
    m_picture->resize(m_pictureWidth, m_pictureHeight);
    const auto canvasSize = m_frameRenderer->GetCanvasSize();
    if (canvasSize.first != static_cast<unsigned>(m_pictureWidth) ||
        canvasSize.second != static_cast<unsigned>(m_pictureHeight))
        SetupFrameRenderer();
}

// The timer is stopped first, which also unchecks the button if playing can't start. The interval
// is in whole milliseconds: 24 frames a second give 41. Starting from the last frame rewinds to 0.
void TB_PreviewCtrl::OnPlay()
{
    StopTimer();
    // A frame rate below 1 has no interval to play at.
    if (m_frameCount < 2 || !m_project || m_project->GetFrameRate() < 1)
        return;
    m_timer->start(1000 / m_project->GetFrameRate());
    Enable();
    if (m_currentFrame + 1 >= m_frameCount) {
        m_currentFrame = 0;
        m_slider->setValue(0);
        RedrawPreview();
    }
}

// Playing does not loop: at the last frame the timer stops and the picture stays there. The redraw
// comes from the slider's valueChanged.
void TB_PreviewCtrl::OnTimeout()
{
    if (m_currentFrame + 1 < m_frameCount) {
        ++m_currentFrame;
        m_slider->setValue(static_cast<int>(m_currentFrame));
    } else {
        StopTimer();
    }
}

void TB_PreviewCtrl::OnPlayStop(bool on)
{
    if (on)
        OnPlay();
    else
        StopTimer();
}

void TB_PreviewCtrl::OnStop()
{
    StopTimer();
}

void TB_PreviewCtrl::StopTimer()
{
    m_timer->stop();
    Enable();
}

void TB_PreviewCtrl::OnFrameSliderValueChanged(int value)
{
    m_currentFrame = static_cast<unsigned int>(std::max(value, 0));
    RedrawPreview();
}

void TB_PreviewCtrl::OnEnableButton(bool on)
{
    m_previewOn = on;
    Refresh();
}
