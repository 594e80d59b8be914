#pragma once
// What the views and the workspace ask of the application object: whether a
// project is open, whether a window shows a sheet, the layout manager, the
// onion-skin and light-table switches and whether interactive playback runs.
// The application installs itself (UT_Link<XRVApplicationLink>); without it
// no project is open, no window has a sheet and the switches keep their start
// values.

#include "UT_Link.h"

class CScrollDrawView;
class IXRVLayoutManager;
class QWidget;
class UT_String;
class XRV_PlaybackFrames;

class XRVApplicationLink
{
public:
    virtual ~XRVApplicationLink() { UT_Link<XRVApplicationLink>::Withdraw(this); }

    virtual bool HasWorkingDocument() const = 0;
    virtual bool DoesWidgetHaveSheets(const QWidget* widget) const = 0;
    virtual IXRVLayoutManager* GetLayoutManager() const = 0;

    // The overlays' state; the defaults are the application's start values.
    virtual bool IsOnionSkinOn() const { return true; }
    virtual int GetOnionSkinPreviousDrawings() const { return 0; } // 0 to 3
    virtual int GetOnionSkinNextDrawings() const { return 0; }     // 0 to 3
    virtual bool IsAutoLightTableOn() const { return false; }
    virtual bool IsInteractivePlaybackRunning() const { return false; }

    // The interactive playback controller's hooks.
    virtual void OnInteractivePlaybackStart() {}
    virtual void OnInteractivePlaybackStop() {}
    // Seconds the sound of interactive playback has played, -1 while none
    // plays: playback follows it.
    virtual double GetPlaybackSoundTime() const { return -1.0; }
    // The camera editor's pictures of frames, which playback draws ahead.
    virtual XRV_PlaybackFrames* GetPlaybackFrames() const { return nullptr; }

    // What the editor windows and views ask of the application.
    virtual bool DoScrollDrawViewHaveToolBar() const { return false; }
    // Shows that editor in the window whose view buttons were pressed.
    virtual void switchToDrawing(CScrollDrawView*) {}
    virtual void switchToCamera(CScrollDrawView*) {}
    virtual void switchToSide(CScrollDrawView*) {}
    virtual void switchToTop(CScrollDrawView*) {}
    virtual void SetupMainWindowTitle() {}
    virtual void SetStatusBarFirstShortMessage(UT_String const&) {}
    virtual void SetStatusBarSecondShortMessage(UT_String const&) {}
    // The parent of the views' context menus; none without one.
    virtual QWidget* GetMainWindow() const { return nullptr; }

    // The installed application's answers, false or null without one.
    static bool ProjectIsOpen();
    static bool WidgetHasSheets(const QWidget* widget);
    static IXRVLayoutManager* LayoutManager();
    static bool OnionSkinOn();
    static int OnionSkinPreviousDrawings();
    static int OnionSkinNextDrawings();
    static bool AutoLightTableOn();
    static bool InteractivePlaybackRunning();
    static void NotifyInteractivePlaybackStart();
    static void NotifyInteractivePlaybackStop();
    static double PlaybackSoundTime();
    static XRV_PlaybackFrames* PlaybackFrames();
    static bool ScrollDrawViewsHaveToolBar();
    static void SetupMainTitle();
    static void ShowStatusShortMessages(UT_String const& first, UT_String const& second);
    static QWidget* MainWindow();
};
