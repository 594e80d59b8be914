#pragma once
// The two palette tints of the colour panel in one dialog: the offset tint
// (red, green, blue or hue, saturation, value and alpha offsets scaled by an
// amount) and the blend tint (every colour mixed with one colour by a
// percentage). The dialog copies the palette when it opens and hands that
// copy with the current values to its listener on every change, so the
// preview always starts from the colours the palette had; OK hands them on
// once more as final, Cancel (or closing) hands on values that give the
// copy's colours back.

#include "CM_Rgba.h"
#include "CM_TintOffsetFunc.h"
#include "UI_DialogController.h"

#include <memory>

class CM_Palette;
class CUI_TintBlendDlgInterface;
class CUI_TintOffsetDlgInterface;
class QLabel;
class QLineEdit;
class QSlider;
class QStackedWidget;

class CUI_TintOffsetDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/CUI_OffsetTintDlg.ui";

    // The offset dialog.
    CUI_TintOffsetDlg(QWidget* parent, CUI_TintOffsetDlgInterface* listener, CM_Palette* palette);
    // The blend dialog.
    CUI_TintOffsetDlg(QWidget* parent, CUI_TintBlendDlgInterface* listener, CM_Palette* palette);
    ~CUI_TintOffsetDlg() override;

    // The copy the previews start from.
    void SetPalette(CM_Palette* palette);
    // Fills a record from the controls of the chosen page.
    void SetCurrentParam(CM_TintOffsetParam& param);
    // The blend colour of a record, shown in the colour box.
    void UpdateColor(const CM_TintOffsetParam& param);
    void NotifyParent(CM_TintOffsetParam& param, bool final);
    void OnRgbChange(const CM_TintRgbParam& rgb);
    void OnHsvChange(const CM_TintHsvParam& hsv);
    // Alpha and blending back to their starting values.
    void Reset();

    bool IsBlend() const { return m_blendListener != nullptr; }
    const CM_Rgba& GetBlendColor() const { return m_blendColor; }
    const CM_Palette* GetSourcePalette() const { return m_sourcePalette.get(); }

protected Q_SLOTS:
    void Accept() override;
    void Reject() override;
    void OnRGBRedSlider(int value);
    void OnRGBGreenSlider(int value);
    void OnRGBBlueSlider(int value);
    void OnRGBRedLineEdit(const QString& text);
    void OnRGBGreenLineEdit(const QString& text);
    void OnRGBBlueLineEdit(const QString& text);
    void OnHSVHSlider(int value);
    void OnHSVSSlider(int value);
    void OnHSVVSlider(int value);
    void OnHSVHLineEdit(const QString& text);
    void OnHSVSLineEdit(const QString& text);
    void OnHSVVLineEdit(const QString& text);
    void OnAlphaSlider(int value);
    void OnAlphaLineEdit(const QString& text);
    void OnBlendingSlider(int value);
    void OnBlendingLineEdit(const QString& text);
    void OnRGBHSVSwitch(int id);

private:
    // The range and starting values of one slider and its line edit.
    struct Control
    {
        QSlider* slider = nullptr;
        QLineEdit* lineEdit = nullptr;
    };

    void InitInterface(QWidget* parent);
    void FindControls();
    void Setup(const Control& control, int minimum, int maximum, int start, bool showStart);
    // Mirrors a slider's value into its line edit, signals blocked.
    static void Mirror(const Control& control, int value);
    // Sets a slider from its line edit's text (0 for no number), signals blocked.
    static void FromText(const Control& control, const QString& text);
    void RgbChanged();
    void HsvChanged();
    void AlphaOrBlendingChanged();

    QLabel* m_colorBox = nullptr;
    Control m_alpha, m_blending;
    Control m_red, m_green, m_blue;
    Control m_hue, m_saturation, m_value;
    QStackedWidget* m_widgetStack = nullptr;
    std::unique_ptr<CM_Palette> m_sourcePalette;
    CUI_TintOffsetDlgInterface* m_offsetListener = nullptr;
    CUI_TintBlendDlgInterface* m_blendListener = nullptr;
    CM_Rgba m_blendColor{0, 0, 0, 255};
    bool m_rgbMode = true;
};
