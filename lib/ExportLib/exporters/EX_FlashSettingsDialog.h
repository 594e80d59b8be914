#pragma once
// The Flash movie's settings ("forms/FlashSettings.ui"): five options and the
// JPEG quality, whose slider and text field follow each other. The quality
// given back is always the slider's.

#include "UI_DialogController.h"

class QCheckBox;
class QLineEdit;
class QSlider;

class EX_FlashSettingsDialog : public UI_DialogController
{
    Q_OBJECT
public:
    EX_FlashSettingsDialog(int jpegQuality, bool protectMovie, bool exportClip, bool exportPalette,
                           bool compress, bool includePreloader, QWidget* parent);

    int GetJpegQuality() const;
    bool GetProtectMovie() const;
    bool GetExportClip() const;
    bool GetExportPalette() const;
    bool GetKompress() const;
    bool GetIncludePreloader() const;

public Q_SLOTS:
    void onSLJpegQualitySliderMoved(int value);
    void onLEJpegQualityKillFocus();

private:
    QCheckBox* m_chProtect = nullptr;
    QCheckBox* m_chExportClip = nullptr;
    QCheckBox* m_chExportPalette = nullptr;
    QCheckBox* m_chCompress = nullptr;
    QCheckBox* m_chIncludePreloader = nullptr;
    QSlider* m_slJpegQuality = nullptr;
    QLineEdit* m_leJpegQuality = nullptr;
};
