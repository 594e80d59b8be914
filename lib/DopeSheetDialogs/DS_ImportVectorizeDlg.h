#pragma once
// Asks how bitmaps are vectorized (black and white with a threshold and a
// filter, or with texture) and, in files mode, which image files; previews
// the first bitmap as vectorized. The settings of the last accepted dialog
// preset the next one while the program runs.

#include "PL_FileSpec.h"
#include "UI_DialogController.h"

#include <QPixmap>

#include <memory>
#include <vector>

class BM_Bitmap;
class QAbstractButton;
class QButtonGroup;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QPushButton;
class QSpinBox;

class DS_ImportVectorizeDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_ImportVectorizeDlg.ui";

    // fromFiles: the user chooses the files, the chooser opening as soon as
    // the event loop runs; otherwise a copy of bitmap (may be null) is shown.
    DS_ImportVectorizeDlg(QWidget* parent, bool fromFiles, const BM_Bitmap* bitmap);
    ~DS_ImportVectorizeDlg() override;

    // 0 to 255.
    unsigned char GetThreshold() const;
    // True for the type with texture.
    bool GetVectorizeType() const;
    // 1 none, 2 mean of 5, 4 mean of 9, 32 high pass, 128 sharpening.
    unsigned GetFilter() const;
    std::vector<PL_FileSpec> GetFilesList() const { return m_files; }

    void LoadLastSettings();
    void StoreLastSettings() const;

    static inline int s_lastThreshold = 70;
    static inline int s_lastVectorizeType = 0;
    static inline int s_lastFilter = 0;

protected Q_SLOTS:
    void Accept() override;
    void OnParametersChange();
    void OnSpinBoxValueChanged(int);
    void OnToggleAutoRefresh(int state);
    void OnPressPreviewBtn();
    void OnUpdatePreview();
    void OnNewPrevew(QPixmap previewPixmap);
    void OnZoomInPreview();
    void OnZoomOutPreview();
    void OnBrowse();
    void OnUpdateFinished();
    void UpdateGuiControlState();

private:
    template <class T> T* Find(const char* name) const;

    QButtonGroup* m_typeGroup = nullptr;
    QButtonGroup* m_filterGroup = nullptr;
    QSpinBox* m_threshold = nullptr;
    QLineEdit* m_filesText = nullptr;
    QGraphicsView* m_preview = nullptr;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsPixmapItem* m_picture = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_ok = nullptr;
    std::vector<PL_FileSpec> m_files;
    std::unique_ptr<BM_Bitmap> m_bitmap;
    bool m_upToDate = false;
};
