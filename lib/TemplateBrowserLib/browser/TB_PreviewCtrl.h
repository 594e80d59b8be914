#pragma once
// The Library window's preview, above the tree: a library item, a project
// scene or one drawing, rendered off screen at the pane's size and played
// at the project's frame rate.

#include "UT_SharedPtr.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

class AS_MediaObj;
class TB_ItemCol;
class CAnimationSetObj;
class MMX_FrameRenderer;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPixmap;
class QSlider;
class QTimer;
class QToolButton;
class QVBoxLayout;
class SR_BitMapCanvasQImage;
class SR_BitMapRenderer;

using TB_ItemId = std::int32_t;

class TB_PreviewCtrl : public QWidget
{
    Q_OBJECT
public:
    TB_PreviewCtrl(TB_ItemCol& items, QWidget* parent);
    ~TB_PreviewCtrl() override;

    void SetAnimationSet(CAnimationSetObj* project) { m_project = project; }
    void SelectItem(TB_ItemId const& id);
    void ClearSelection() { SelectItem(0); }
    // Shows the selected element again from scratch.
    void Refresh();
    TB_ItemId GetSelectedItemId() const { return m_selectedId; }

    unsigned int GetFrameCount() const { return m_frameCount; }
    unsigned int GetCurrentFrame() const { return m_currentFrame; }
    bool IsPlaying() const;
    // The size frames are rendered at.
    int GetPictureWidth() const { return m_pictureWidth; }
    int GetPictureHeight() const { return m_pictureHeight; }
    std::size_t GetCachedFrameCount() const { return m_cache.size(); }
    // Whether that many frames of that size, at four bytes a pixel, pass the
    // 20,000,000 bytes the cache keeps; the next frame then starts it over.
    static bool IsCacheFull(std::size_t frames, int width, int height);

public Q_SLOTS:
    void OnPlay();
    void OnStop();
    void OnPlayStop(bool on);
    void OnTimeout();
    void OnEnableButton(bool on);
    void OnFrameSliderValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Enable();
    void RedrawPreview();
    void DrawFrame(unsigned int frame);
    void ShowEmptyPicture();
    void SizeUI(bool show, int width, int height);
    void StopTimer();
    void SetupFrameRenderer();
    void EmptyCache() { m_cache.clear(); }

    TB_ItemCol& m_items;
    CAnimationSetObj* m_project = nullptr;
    QTimer* m_timer = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_controls = nullptr;
    QSlider* m_slider = nullptr;
    QToolButton* m_playStop = nullptr;
    QCheckBox* m_enableBox = nullptr;
    QLabel* m_picture = nullptr;
    int m_pictureWidth = 40;
    int m_pictureHeight = 40;
    TB_ItemId m_selectedId = 0;
    UT_SharedPtr<AS_MediaObj> m_media;
    unsigned int m_frameCount = 0;
    unsigned int m_currentFrame = 0;
    std::unique_ptr<SR_BitMapCanvasQImage> m_canvas;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
    std::unique_ptr<MMX_FrameRenderer> m_frameRenderer;
    std::map<unsigned int, QPixmap> m_cache;
    bool m_enabled = true;
    bool m_previewOn = true;
};
