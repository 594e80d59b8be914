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
unsigned long TL_TrackColourOf(const CM_Rgba& colour)
{
    // Each channel is widened before its shift, so the shifts are unsigned. Red 255, green 128,
    // blue 0 gives 0x000080FF.
    return static_cast<unsigned long>(colour.r) | static_cast<unsigned long>(colour.g) << 8 |
           static_cast<unsigned long>(colour.b) << 16;
}

} // namespace

// Computes only; it does not tell the listeners, so callers that need a redraw call
// NotifyListeners afterwards.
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

// The new setting is stored before anything is computed, and the listeners are told in both
// directions, since switching off must also redraw the rows.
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

// Lists names and not clip pointers, because a clip may be gone by the time its waveform is
// computed. A clip used by several levels appears once.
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
            // Names already tried are left out. Otherwise a clip whose waveform cannot be computed
            // would be offered again at each rebuild.
            if (!clip->IsDisplayable() && !m_waveformsTried.count(name) &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

void TL_PallixLayerList::ScheduleMissingWaveforms()
{
    // The pending flag makes several rebuilds before the timer fires share one run. The walk over
    // all sound levels comes last, as it is the costly test.
    if (m_waveformsScheduled || !MustDrawSoundWaveforms() || SoundsWithoutWaveform().empty())
        return;
    // Not inside the command or the paint that rebuilt the rows: the
    // progress window lets other events run.
    m_waveformsScheduled = true;
    // A zero timer runs the call once control is back in the event loop. Since this object is the
    // timer's context, nothing is called if it has been destroyed by then.
    QTimer::singleShot(0, this, &TL_PallixLayerList::ComputeMissingWaveforms);
}

void TL_PallixLayerList::ComputeMissingWaveforms()
{
    // Cleared first, so that rows rebuilt while the progress window handles events can schedule
    // another run. The setting and the names are read afresh because both may have changed since
    // scheduling.
    m_waveformsScheduled = false;
    if (!MustDrawSoundWaveforms())
        return;
    const std::vector<UT_String> names = SoundsWithoutWaveform();
    if (names.empty())
        return;
    {
        // The enclosing block destroys the progress window before the listeners are told to
        // redraw.
        GUT_ProgressWnd progress(nullptr, "Waveforms", false);
        progress.setWindowTitle(
            UT_LoadString(UT_String("IDS_GUT_DEFAULT_PROGRESS_TITLE"), "GUT_Strings").ToQString());
        progress.Show();
        for (const UT_String& name : names) {
            // Marked before the attempt, so a clip that fails, or a rebuild during the
            // computation, does not bring the same name back.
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
    // Walking a selection moves a position kept inside it, so this const method walks a copy. The
    // other methods copy m_selection for the same reason.
    TL_Selection selection = m_selection;
    const int first = selection.GetFirstLayer();
    // The index is checked before the cast: -1 as unsigned would become a huge index.
    if (!order || first < 0 || first >= order->GetSize())
        return nullptr;
    return order->GetLevelPtr(unsigned(first));
}

// Null unless the first selected entry has both a row and a level, as a colour change touches
// both.
AS_DopeSheetLevelObj* TL_PallixLayerList::ColourTarget() const
{
    TL_Selection selection = m_selection;
    return GetInternalLayer(selection.GetFirstLayer()) ? FirstSelectedLevel() : nullptr;
}

void TL_PallixLayerList::ShowColourPicker(const CM_Rgba& colour, CUI_ColorPickerListener& receiver)
{
    CM_SingleVersionColor shown(UT_String(), CM_Color::kSolid, CM_ColorId_t(-1), false);
    // The picker takes a full colour and not a plain value, so the value is wrapped as a solid
    // colour with one marker at position 0.
    shown.GetColor().AddColorMarker(shown.GetStyle(), CM_GradientData(0.0, colour, 0));
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    picker.SetListener(&receiver, shown, false);
    picker.Show();
}

// Paints the track of the row that is selected now; the level passed in is not consulted.
void TL_PallixLayerList::ColourKept(AS_DopeSheetLevelObj&, const CM_Rgba& colour, bool background)
{
    TL_Selection selection = m_selection;
    TL_Layer* row = GetInternalLayer(selection.GetFirstLayer());
    if (!row)
        return;
    if (background)
        row->GetTrack().SetBackgroundColor(TL_TrackColourOf(colour));
    else
        row->GetTrack().SetBarColor(TL_TrackColourOf(colour));
}

void TL_PallixLayerList::ChangeSelectionBarColor(TL_BasicWindow&)
{
    m_columnColour.Open(false);
}

void TL_PallixLayerList::ChangeBackgroundColor(TL_BasicWindow&)
{
    m_columnColour.Open(true);
}

void TL_PallixLayerList::SetSelectionDefaultColors()
{
    TL_Selection selection = m_selection;
    TL_Layer* row = GetInternalLayer(selection.GetFirstLayer());
    AS_DopeSheetLevelObj* level = ColourTarget();
    // The reset must succeed before the track is repainted, because the bar colour is then read
    // back from the project. The background is cleared instead of being given a colour.
    if (!row || !level || !m_project || !m_columnColour.ResetToDefaults())
        return;
    row->GetTrack().SetBarColor(TL_TrackColourOf(SW_ColumnColourEdit::ColourOf(*m_project, *level, false)));
    row->GetTrack().ResetBackgroundColor();
}

// Closes the edit first, then detaches and hides the picker, which is one instance shared with
// other users.
void TL_PallixLayerList::UnlinkColorPicker()
{
    if (!m_columnColour.IsOpen())
        return;
    m_columnColour.Close();
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    // Another receiver may have taken the picker since.
    if (picker.GetListener() == &m_columnColour) {
        picker.SetListener(nullptr, false);
        picker.Hide();
    }
}

void TL_PallixLayerList::ShowEffectParameters()
{
    TL_SimpleMenuItem* toggle = GetMenuItem("showeffectparameters");
    if (!toggle)
        return;
    // The tick flips even when no row is selected; only the first selected row receives the new
    // state.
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
