/*
 * Keeps a property panel in step with two sources: the global cell iterator, observed for the
 * panel's whole life, and the notification proxy of the working document's animation set, observed
 * from Initialize on. Both callbacks return at once while the panel is hidden, and showEvent makes
 * up for that with a full Refresh. Scene changes that may alter what is selected are turned into a
 * selection change and take the cell iterator's path.
 */
#include "GUT_PropertyPanel.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "GUT_Document.h"

namespace {
// Gives null for a null document and for one without an animation set, so callers attach or detach
// only where there is a proxy.
AS_DopeSheetNotifProxy* HubOf(const GUT_Document* document)
{
    if (!document || !document->GetAnimationSet())
        return nullptr;
    return document->GetAnimationSet()->GetDopeSheetNotifProxy();
}
} // namespace

GUT_PropertyPanel::GUT_PropertyPanel(QWidget* parent, const char* name) : GUT_BasePanelDlg(parent, name)
{
    AS_GlobalCellIteratorObservable.AddObserver(this);
}

GUT_PropertyPanel::~GUT_PropertyPanel()
{
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
}

void GUT_PropertyPanel::Initialize(GUT_Document* document)
{
    // The old proxy is found through m_document, so this must run before the member is
    // overwritten; otherwise the panel would stay registered with the previous project.
    if (AS_DopeSheetNotifProxy* hub = HubOf(m_document))
        hub->RemoveObserver(this);
    m_document = document;
    // Done before registering with the new proxy, so the derived panel already holds the document
    // when the first notification from it arrives.
    SetWorkingDoc(document);
    if (AS_DopeSheetNotifProxy* hub = HubOf(document))
        hub->AddObserver(this);
}

void GUT_PropertyPanel::UpdateForCurrentSelection()
{
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    // This is a virtual call: a derived panel that overrides OnUpdateCellIterator also sees these
    // scene changes, as changes of selection.
    OnUpdateCellIterator(data);
}

void GUT_PropertyPanel::showEvent(QShowEvent* event)
{
    // Whatever changed while the panel was hidden was dropped, so its contents may be out of date
    // here.
    Refresh();
    GUT_BasePanelDlg::showEvent(event);
}

void GUT_PropertyPanel::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    if (!isVisible())
        return;
    switch (data.kind) {
    case AS_CellIteratorObserverData::eFrameChanged:
    case AS_CellIteratorObserverData::ePositionOrSelectionChanged:
    case AS_CellIteratorObserverData::eBoundToNewDocument:
    case AS_CellIteratorObserverData::ePlaybackStopped:
        Refresh();
        break;
    // Movement during playback takes the frame-change path; the full Refresh follows with
    // ePlaybackStopped above.
    case AS_CellIteratorObserverData::ePlaybackTick:
    case AS_CellIteratorObserverData::ePlaybackJump:
        RefreshForFrameChange();
        break;
    default:
        break;
    }
}

void GUT_PropertyPanel::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    using Data = AS_DopeSheetUpdateData;
    // The kind is tested ahead of the switch because several subjects below refresh on whatever
    // kind they get, and would do so before the change has happened.
    if (!isVisible() || data.kind == Data::eBeforeCurrentDopeSheetChanged)
        return;
    switch (data.subject) {
    case Data::eSceneSubject:
        if (data.kind == Data::eDopeSheetAdded || data.kind == Data::eDopeSheetDeleted ||
            data.kind == Data::eCurrentDopeSheetChanged)
            UpdateForCurrentSelection();
        break;
    case Data::eLevelSubject:
        if (data.kind == Data::eLevelNameChanged) {
            // Only a rename of the current level matters here. Testing data.level first keeps a
            // null level from matching when there is no current level either.
            if (data.level && AS_GlobalCellIteratorObservable.GetCurrentLevelPtr() == data.level)
                Refresh();
        } else if (data.kind == Data::eLevelRemoved || data.kind == Data::eLevelsAdded ||
                   data.kind == Data::eLevelCreated) {
            UpdateForCurrentSelection();
        }
        break;
    case Data::eScenePlanningSubject:
        if (data.kind == Data::eMotionPointDeleted)
            UpdateForCurrentSelection();
        else
            Refresh();
        break;
    case Data::eDrawingSubject:
    case Data::eTimingSubject:
    case Data::ePreferencesSubject:
    case Data::eEffectSubject:
        Refresh();
        break;
    default:
        break;
    }
}
