/*
 * Receives the timeline's menu commands and turns them into work on one timeline, held as a plain
 * pointer. Most commands are a pair: a method without parameters that acts, and an OnUpdate
 * partner that takes a GUT_CmdUI for the state of the menu item. Some partners only forward to
 * another one, so several items can share a single rule. The timeline has to be handed over with
 * SetTimeline before a command can have anything to work on.
 */
#pragma once
// The command handler of the timeline menus; it knows the timeline it serves.
// The edit commands of the dock window come here; of those, select all,
// deselect and delete act yet. The actions of the rows' context menus reach
// its slots along the chain of command.

#include "TL_CommandHandlerQT.h"

// Declarations are enough here because these classes appear only as pointers; a source file that
// calls into them has to include their full headers.
class CDopeSheetObj;
class GUT_CmdUI;
class TL_PallixLayerList;
class TL_PallixTimeline;

class TL_TimelineCommandQT : public TL_CommandHandlerQT
{
    Q_OBJECT
public:
    // The handler starts without a timeline: the member's initializer leaves the pointer null
    // until SetTimeline is called.
    TL_TimelineCommandQT() = default;

    // Only the pointer is stored, and the one held before is not released. The timeline must
    // therefore outlive its use here, or be replaced by null before it goes away.
    void SetTimeline(TL_PallixTimeline* timeline) { m_timeline = timeline; }
    TL_PallixTimeline* GetTimeline() const { return m_timeline; }
    // The scene comes from the timeline's own data set.
    void SetDopeSheet(CDopeSheetObj*) {}

    // The commands from here to OnUpdateDeselectAll stand outside the slots section, so this class
    // does not register them with Qt's meta-object. Code that looks up a slot by its name will not
    // find these declarations; they are meant for direct calls.
    void OnCut();
    void OnUpdateCut(GUT_CmdUI* cmd);
    void OnCopy();
    void OnUpdateCopy(GUT_CmdUI* cmd);
    void OnPaste();
    void OnUpdatePaste(GUT_CmdUI* cmd);
    // The scene-planning tools' delete: the selected cells cleared.
    void OnDelete();
    // Gives its answer as a return value instead of through a GUT_CmdUI, so code that has no menu
    // item at hand can ask too. The update partner of OnDelete is declared further down, among the
    // slots.
    bool IsDeletePossible() const;
    void OnSelectAll();
    void OnDeselectAll();
    void OnUpdateDeselectAll(GUT_CmdUI* cmd);

public Q_SLOTS:
    // From here on the methods are registered with Qt by name and signature. After a rename, a
    // connection made by string still compiles and fails only at run time, so search for the name
    // in strings as well.
    void OnCutSpecial();
    // Forwards to the rule for plain cut: a change to OnUpdateCut changes both items.
    void OnUpdateCutSpecial(GUT_CmdUI* cmd) { OnUpdateCut(cmd); }
    void OnPasteSpecial();
    void OnUpdatePasteSpecial(GUT_CmdUI* cmd);
    void OnPasteSpecialAgain();
    // Shares the rule of paste special, so the two items are always in the same state.
    void OnUpdatePasteSpecialAgain(GUT_CmdUI* cmd) { OnUpdatePasteSpecial(cmd); }
    // Both tracks views zoom together.
    void OnZoomIn();
    void OnUpdateZoomIn(GUT_CmdUI* cmd);
    void OnZoomOut();
    // Zooming out has no rule of its own. A limit that should hold in one direction only cannot be
    // put into OnUpdateZoomIn without affecting this item too.
    void OnUpdateZoomOut(GUT_CmdUI* cmd) { OnUpdateZoomIn(cmd); }
    // The current frame and the playback range, through the tracks view.
    void OnChangeCurrentFrame();
    void OnPlaybackRangeFree();
    void OnUpdatePlaybackRangeFree(GUT_CmdUI* cmd);
    void OnPlaybackRangeAutomaticFit();
    void OnUpdatePlaybackRangeAutomaticFit(GUT_CmdUI* cmd);
    void OnChangePlaybackStartFrame();
    void OnUpdateChangePlaybackStartFrame(GUT_CmdUI* cmd);
    void OnChangePlaybackEndFrame();
    // The end frame follows the start frame's rule; a condition added there applies to both ends
    // of the range.
    void OnUpdateChangePlaybackEndFrame(GUT_CmdUI* cmd) { OnUpdateChangePlaybackStartFrame(cmd); }
    void OnDopeSheetAddElement();
    void OnUpdateDopeSheetAddElement(GUT_CmdUI* cmd);
    void OnDopeSheetRenameElement();
    void OnUpdateDopeSheetRenameElement(GUT_CmdUI* cmd);
    void OnInsertLevelAnnotation();
    void OnUpdateInsertLevelAnnotation(GUT_CmdUI* cmd);
    // Of the commands that add an element of a given kind, from here to OnAddDropShadowFxElement,
    // only the media one has an update partner in this class.
    void OnAddVectorElement();
    void OnAddImageElement();
    void OnAddSoundElement();
    void OnAddPegElement();
    void OnAddCameraElement();
    void OnAddMediaElement();
    void OnUpdateAddMediaElement(GUT_CmdUI* cmd);
    void OnAddColorFxElement();
    void OnAddClipFxElement();
    void OnAddDropShadowFxElement();
    void OnFileImport();
    void OnUpdateFileImport(GUT_CmdUI* cmd);
    void OnShowHide();
    void OnUpdateShowHide(GUT_CmdUI* cmd);
    void OnShowAll();
    void OnHideAll();
    void OnUpdateHideAll(GUT_CmdUI* cmd);
    void OnLockOthers();
    void OnSetExposureTo1();
    void OnUpdateSetExposureTo1(GUT_CmdUI* cmd);
    void OnSetExposureTo2();
    void OnUpdateSetExposureTo2(GUT_CmdUI* cmd);
    void OnSetExposureTo3();
    void OnUpdateSetExposureTo3(GUT_CmdUI* cmd);
    void OnSetExposure();
    void OnUpdateSetExposure(GUT_CmdUI* cmd);
    void OnExtendExposure();
    void OnUpdateExtendExposure(GUT_CmdUI* cmd);
    void OnInsertCells();
    void OnUpdateInsertCells(GUT_CmdUI* cmd);
    void OnCreateCycle();
    void OnUpdateCreateCycle(GUT_CmdUI* cmd);
    void OnCreateAdvancedCycle();
    void OnUpdateCreateAdvancedCycle(GUT_CmdUI* cmd);
    void OnAddExposureKeyframe();
    void OnUpdateAddExposureKeyframe(GUT_CmdUI* cmd);
    void OnRemoveExposureKeyframe();
    void OnUpdateRemoveExposureKeyframe(GUT_CmdUI* cmd);
    void OnSetConstantKeyframe();
    void OnUpdateSetConstantKeyframe(GUT_CmdUI* cmd);
    void OnSetNonConstantKeyframe();
    void OnUpdateSetNonConstantKeyframe(GUT_CmdUI* cmd);
    void OnUniformLeftKeyframe();
    // The empty body leaves the menu item in whatever state the caller gave it; the same holds for
    // the right-hand partner below.
    void OnUpdateUniformLeftKeyframe(GUT_CmdUI*) {}
    void OnUniformRightKeyframe();
    void OnUpdateUniformRightKeyframe(GUT_CmdUI*) {}
    void OnClearPeg() {}
    void OnUpdateClearPeg(GUT_CmdUI*) {}
    void OnDuplicateDrawing();
    void OnUpdateDuplicateDrawing(GUT_CmdUI* cmd);
    // In spite of its prefix this is a command and not an update partner: it takes no GUT_CmdUI.
    // Its partner is the next method, where the word Update therefore stands twice.
    void OnUpdateDrawingsFromTemplate();
    void OnUpdateUpdateDrawingsFromTemplate(GUT_CmdUI* cmd);
    void OnAddPegReparent();
    void OnDopeSheetDeleteElement();
    void OnUpdateDopeSheetDeleteElement(GUT_CmdUI* cmd);
    void OnDetachFromParent();
    void OnUpdateDetachFromParent(GUT_CmdUI* cmd);
    void OnElementBringToFront();
    void OnUpdateElementBringToFront(GUT_CmdUI* cmd);
    void OnElementBringForward();
    void OnUpdateElementBringForward(GUT_CmdUI* cmd);
    void OnElementSendBackward();
    void OnUpdateElementSendBackward(GUT_CmdUI* cmd);
    void OnElementSendToBack();
    void OnUpdateElementSendToBack(GUT_CmdUI* cmd);
    void OnAttachToNextObject();
    void OnUpdateAttachToNextObject(GUT_CmdUI* cmd);
    void OnChangeBarStartFrame();
    void OnUpdateChangeBarStartFrame(GUT_CmdUI* cmd);
    void OnChangeDuration();
    void OnUpdateChangeDuration(GUT_CmdUI* cmd);
    void OnChangeNumberOfLoops();
    void OnUpdateChangeNumberOfLoops(GUT_CmdUI* cmd);
    void OnAddDefaultKeyframe();
    void OnUpdateAddDefaultKeyframe(GUT_CmdUI* cmd);
    void OnToggleConstantZ();
    void OnUpdateToggleConstantZ(GUT_CmdUI* cmd);
    void OnClearSelectedPegs();
    void OnUpdateClearSelectedPegs(GUT_CmdUI* cmd);
    void OnCollapseExpand();
    void OnUpdateCollapseExpand(GUT_CmdUI* cmd);
    // Belongs to OnDelete, which is declared above the slots section; only this half of the pair
    // is a slot of this class.
    void OnUpdateDelete(GUT_CmdUI* cmd);
    void OnCloneColumn();
    void OnUpdateCloneColumn(GUT_CmdUI* cmd);
    void OnDuplicateColumn();
    void OnUpdateDuplicateColumn(GUT_CmdUI* cmd);
    void OnAddExposure();
    void OnUpdateAddExposure(GUT_CmdUI* cmd);
    void OnRemoveExposure();
    void OnUpdateRemoveExposure(GUT_CmdUI* cmd);
    void OnInsertBlankFrame();
    void OnUpdateInsertBlankFrame(GUT_CmdUI* cmd);
    void OnRemoveBlankFrame();
    void OnUpdateRemoveBlankFrame(GUT_CmdUI* cmd);
    // This partner and the next one are declared apart from their commands, OnSelectChildren and
    // OnChangeElementBkColor, which follow further down.
    void OnUpdateSelectChildren(GUT_CmdUI* cmd);
    void OnUpdateChangeElementBkColor(GUT_CmdUI* cmd);
    void OnLock();
    void OnUnlock();
    void OnLockAll();
    void OnUnlockAll();
    void OnSelectChildren();
    void OnSelectParent();
    void OnUpdateSelectParent(GUT_CmdUI* cmd);
    void OnSelectChild();
    void OnUpdateSelectChild(GUT_CmdUI* cmd);
    void OnCenterSelectedLevel();
    void OnUpdateCenterSelectedLevel(GUT_CmdUI* cmd);
    void OnSelectNextChild();
    void OnUpdateSelectNextChild(GUT_CmdUI* cmd);
    void OnSelectPreviousChild();
    void OnUpdateSelectPreviousChild(GUT_CmdUI* cmd);
    void OnShowEffectParameters();
    void OnUpdateShowEffectParameters(GUT_CmdUI* cmd);
    void OnShowAllEffectsParameters();
    void OnHideAllEffectsParameters();
    void OnShowSoundWaveforms();
    void OnUpdateShowSoundWaveforms(GUT_CmdUI* cmd);
    void OnSoundPlayback();
    void OnUpdateSoundPlayback(GUT_CmdUI* cmd);
    void OnSoundScrubbing();
    void OnUpdateSoundScrubbing(GUT_CmdUI* cmd);
    void OnChangeElementColor();
    void OnUpdateChangeElementColor(GUT_CmdUI* cmd);
    void OnChangeElementBkColor();
    void OnDefaultElementColor();
    void OnUpdateDefaultElementColor(GUT_CmdUI* cmd);

private:
    // The method is const but returns a pointer to a list that can be changed, so const here
    // protects the handler and not the rows.
    TL_PallixLayerList* Rows() const;
    // Sets the exposure when the bar's start may change too.
    void SetExposureTo(int frames);
    // The program's current element's node and its parent's, -1 for none.
    bool CurrentNode(int& node, int& parent) const;
    // The one selected row and the moveable sibling an arrange command
    // moves it past (-1 when there is none).
    int OneRowSibling(bool next) const;

    // Not owned. In const methods only the pointer itself is fixed; the timeline behind it can
    // still be changed.
    TL_PallixTimeline* m_timeline = nullptr;
};
