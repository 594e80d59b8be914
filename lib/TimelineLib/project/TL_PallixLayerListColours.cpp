// The rows' colours through the shared colour picker, and the sound
// waveforms the sound rows draw.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CM_SingleVersionColor.h"
#include "CUI_ColorPickerCtrl.h"
#include "GUT_ProgressWnd.h"
#include "MMX_SoundBuffer.h"
#include "PR_UserColorSettings.h"
#include "TL_Layer.h"
#include "TL_PallixLayerList.h"

#include "TL_EffectLayer.h"
#include "UT_LoadString.h"

#include <QTimer>

#include <algorithm>

namespace {

// Track colours are 0x00BBGGRR.
CM_Rgba TL_RgbaOfTrackColour(unsigned long colour)
{
    return CM_Rgba(static_cast<unsigned char>(colour & 0xff), static_cast<unsigned char>(colour >> 8 & 0xff),
                   static_cast<unsigned char>(colour >> 16 & 0xff), 255);
}

} // namespace

void TL_PallixLayerList::RecomputeWaveforms()
{
    // Nothing to compute, no window flashing up.
    if (MMX_SoundBuffer::sSoundBufferList.empty())
        return;
    GUT_ProgressWnd progress(nullptr, "Waveforms", false);
    progress.setWindowTitle(
        UT_LoadString(UT_String("IDS_GUT_DEFAULT_PROGRESS_TITLE"), "GUT_Strings").ToQString());
    progress.Show();
    MMX_SoundBuffer::ComputeAllWaveForm(&progress);
}

void TL_PallixLayerList::ShowSoundWaveform()
{
    const bool on = !MustDrawSoundWaveforms();
    SetDrawSoundWaveforms(on);
    if (on)
        RecomputeWaveforms();
    NotifyListeners(0);
}

void TL_PallixLayerList::OnSceneModeSwitch()
{
    if (MustDrawSoundWaveforms())
        RecomputeWaveforms();
}

std::vector<UT_String> TL_PallixLayerList::SoundsWithoutWaveform() const
{
    std::vector<UT_String> names;
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    if (!order)
        return names;
    std::vector<MMX_SoundBuffer*> clips;
    for (int node = 0; node < order->GetSize(); ++node) {
        const auto* sound = dynamic_cast<const AS_SoundLevel*>(order->GetLevelPtr(unsigned(node)));
        if (!sound)
            continue;
        sound->GetBuffers(clips);
        for (const MMX_SoundBuffer* clip : clips) {
            const UT_String name = clip->GetSoundName();
            if (!clip->IsDisplayable() && !m_waveformsTried.count(name) &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

void TL_PallixLayerList::ScheduleMissingWaveforms()
{
    if (m_waveformsScheduled || !MustDrawSoundWaveforms() || SoundsWithoutWaveform().empty())
        return;
    // Not inside the command or the paint that rebuilt the rows: the
    // progress window lets other events run.
    m_waveformsScheduled = true;
    QTimer::singleShot(0, this, &TL_PallixLayerList::ComputeMissingWaveforms);
}

void TL_PallixLayerList::ComputeMissingWaveforms()
{
    m_waveformsScheduled = false;
    if (!MustDrawSoundWaveforms())
        return;
    const std::vector<UT_String> names = SoundsWithoutWaveform();
    if (names.empty())
        return;
    {
        GUT_ProgressWnd progress(nullptr, "Waveforms", false);
        progress.setWindowTitle(
            UT_LoadString(UT_String("IDS_GUT_DEFAULT_PROGRESS_TITLE"), "GUT_Strings").ToQString());
        progress.Show();
        for (const UT_String& name : names) {
            m_waveformsTried.insert(name);
            // Looked up again each time: a message shown on the way may let
            // clips go.
            if (MMX_SoundBuffer* clip = MMX_SoundBuffer::GetSoundBuffer(name))
                clip->ComputeWaveForm(&progress);
        }
    }
    NotifyListeners(0);
}

AS_DopeSheetLevelObj* TL_PallixLayerList::FirstSelectedLevel() const
{
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    TL_Selection selection = m_selection;
    const int first = selection.GetFirstLayer();
    if (!order || first < 0 || first >= order->GetSize())
        return nullptr;
    return order->GetLevelPtr(unsigned(first));
}

void TL_PallixLayerList::OpenColorPicker(bool background)
{
    TL_Selection selection = m_selection;
    const TL_Layer* row = GetInternalLayer(selection.GetFirstLayer());
    if (!row)
        return;
    const TL_Track& track = row->GetTrack();
    CM_SingleVersionColor colour(UT_String(), CM_Color::kSolid, CM_ColorId_t(-1), false);
    colour.GetColor().AddColorMarker(
        colour.GetStyle(),
        CM_GradientData(
            0.0, TL_RgbaOfTrackColour(background ? track.GetBackgroundColor() : track.GetBarColor()), 0));
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    picker.SetListener(this, colour, false);
    picker.Show();
    m_pickerLinked = true;
    m_colorTarget = background;
}

void TL_PallixLayerList::ChangeSelectionBarColor(TL_BasicWindow&)
{
    OpenColorPicker(false);
}

void TL_PallixLayerList::ChangeBackgroundColor(TL_BasicWindow&)
{
    OpenColorPicker(true);
}

void TL_PallixLayerList::OnColorPickerChange(const CM_SingleVersionColor& colour)
{
    TL_Selection selection = m_selection;
    TL_Layer* row = GetInternalLayer(selection.GetFirstLayer());
    AS_DopeSheetLevelObj* level = FirstSelectedLevel();
    if (!row || !level || !m_project)
        return;
    const CM_Rgba rgba = colour.GetColor().GetColor(colour.GetStyle());
    const unsigned long packed = static_cast<unsigned long>(rgba.r) |
                                 static_cast<unsigned long>(rgba.g) << 8 |
                                 static_cast<unsigned long>(rgba.b) << 16;
    PR_UserColorSettings::ColumnSettings record;
    record.width = PR_UserColorSettings::kDefaultWidth;
    record.red = rgba.r;
    record.green = rgba.g;
    record.blue = rgba.b;
    PR_UserColorSettings* settings = m_project->GetTimelineSettings();
    if (m_colorTarget) {
        row->GetTrack().SetBackgroundColor(packed);
        if (settings)
            settings->SetBackgroundColorForLevelObj(*level, record);
    } else {
        row->GetTrack().SetBarColor(packed);
        if (settings)
            settings->SetSettingForLevelObj(*level, record);
    }
    m_project->GetDopeSheetNotifProxy()->NotifyPreferences(nullptr);
}

void TL_PallixLayerList::SetSelectionDefaultColors()
{
    TL_Selection selection = m_selection;
    TL_Layer* row = GetInternalLayer(selection.GetFirstLayer());
    AS_DopeSheetLevelObj* level = FirstSelectedLevel();
    PR_UserColorSettings* settings = m_project ? m_project->GetTimelineSettings() : nullptr;
    if (!row || !level || !settings)
        return;
    settings->ResetSettingForLevelObj(*level);
    settings->ResetBackgroundColorForLevelObj(*level);
    const PR_UserColorSettings::ColumnSettings bar = settings->GetSettingForLevelObj(*level);
    row->GetTrack().SetBarColor(static_cast<unsigned long>(bar.red) +
                                static_cast<unsigned long>(bar.green) * 256 +
                                static_cast<unsigned long>(bar.blue) * 65536);
    row->GetTrack().ResetBackgroundColor();
    m_project->GetDopeSheetNotifProxy()->NotifyPreferences(nullptr);
}

void TL_PallixLayerList::UnlinkColorPicker()
{
    if (!m_pickerLinked)
        return;
    m_pickerLinked = false;
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    // Another receiver may have taken the picker since.
    if (picker.GetListener() == this) {
        picker.SetListener(nullptr, false);
        picker.Hide();
    }
}

void TL_PallixLayerList::ShowEffectParameters()
{
    TL_SimpleMenuItem* toggle = GetMenuItem("showeffectparameters");
    if (!toggle)
        return;
    toggle->m_checked = !toggle->m_checked;
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    TL_Selection selection = m_selection;
    const int first = selection.GetFirstLayer();
    if (order && first >= 0 && first < order->GetSize())
        order->SetIncludeChildGroups(first, toggle->m_checked);
    MarkForUpdate(true);
    NotifyListeners(0);
}

bool TL_PallixLayerList::IsShowEffectParametersPossible() const
{
    TL_Selection selection = m_selection;
    return selection.GetNumberOfLayers() == 1 &&
           dynamic_cast<const TL_EffectLayer*>(GetInternalLayer(selection.GetFirstLayer())) != nullptr;
}

void TL_PallixLayerList::SetAllEffectsParameters(bool shown)
{
    if (AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr)
        for (int i = 0; i < order->GetSize(); ++i)
            order->SetIncludeChildGroups(i, shown);
    MarkForUpdate(true);
    NotifyListeners(0);
}
