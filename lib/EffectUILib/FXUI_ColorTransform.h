#pragma once
// The property panel of a colour-transform element: the four multipliers and
// four offsets at the current frame, editable by slider and by typing where
// the frame is a key frame, key frames added and removed, and the flatten
// flag. Every value and key change is one undoable command; a slider drag
// commits once, on release.

#include "GUT_Number.h"
#include "GUT_PropertyPanel.h"

#include <array>

class AS_EffectLevel;
class FX_ColorTransform;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class SPO_SettingsMgr;

class FXUI_ColorTransform : public GUT_PropertyPanel
{
    Q_OBJECT
public:
    static constexpr int kChannels = 8;
    // Multiplier slider positions per unit of the multiplier.
    static constexpr int kSliderScale = 500;

    FXUI_ColorTransform(QWidget* parent, const char* name);

    void FinishCreate() override;
    void Refresh() override;
    void OnEditLostFocus() override;
    void SetWorkingDoc(GUT_Document*) override {}

    void UpdateData(bool fromControls);
    double GetRedMult() { return GetMult(0); }
    double GetGreenMult() { return GetMult(1); }
    double GetBlueMult() { return GetMult(2); }
    double GetAlphaMult() { return GetMult(3); }
    int GetRedAdd() { return GetAdd(4); }
    int GetGreenAdd() { return GetAdd(5); }
    int GetBlueAdd() { return GetAdd(6); }
    int GetAlphaAdd() { return GetAdd(7); }
    void SetRedMult(double value) { SetMult(0, value); }
    void SetGreenMult(double value) { SetMult(1, value); }
    void SetBlueMult(double value) { SetMult(2, value); }
    void SetAlphaMult(double value) { SetMult(3, value); }
    void SetRedAdd(int value) { SetAdd(4, value); }
    void SetGreenAdd(int value) { SetAdd(5, value); }
    void SetBlueAdd(int value) { SetAdd(6, value); }
    void SetAlphaAdd(int value) { SetAdd(7, value); }
    bool IsDataChanged(const char* editName);
    // Warns with the bound that is crossed.
    static bool IsValidEntry(double value, double minimum, double maximum);

public Q_SLOTS:
    void OnAddKeyFrame();
    void OnRemoveKeyFrame();
    void OnSliderChange(int position);
    void OnSliderPressed();
    void OnSliderMoved(int position);
    void OnSliderReleased();
    void OnFlattenStateChanged(int state);

private:
    static bool IsMultiplier(int channel) { return channel < 4; }
    double GetMult(int channel);
    int GetAdd(int channel);
    void SetMult(int channel, double value);
    void SetAdd(int channel, int value);
    // The channel of an edit or slider, or -1.
    int ChannelOfEdit(const QObject* edit) const;
    int ChannelOfSlider(const QObject* slider) const;
    FX_ColorTransform* Effect() const;
    void AnnounceEffect(bool withElement);
    void RunChannelCommand(int channel, double value);
    void RunKeyCommand(bool add);

    bool m_sliderPressed = false;
    SPO_SettingsMgr* m_settings = nullptr;
    AS_EffectLevel* m_element = nullptr;
    std::array<GUT_Number, kChannels> m_numbers;
    // Start outside the accepted ranges so that the first refresh sets every control.
    std::array<double, kChannels> m_shown{-3.0, -3.0, -3.0, -3.0, -300, -300, -300, -300};
    std::array<double, kChannels> m_previous{-3.0, -3.0, -3.0, -3.0, -300, -300, -300, -300};
    std::array<QLineEdit*, kChannels> m_edits{};
    std::array<QSlider*, kChannels> m_sliders{};
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QCheckBox* m_flatten = nullptr;
};
