/*
 * Forwards static calls to the installed application, so that views need no pointer to it. The
 * link is looked up anew on each call and never cached, so an application installed or withdrawn
 * between two calls is noticed by the next one. Without an application, queries return a fixed
 * fallback and notifications do nothing. Where the virtual method has a default in the header, the
 * fallback repeats it, so the two have to change together.
 */
#include "XRVApplicationLink.h"

bool XRVApplicationLink::ProjectIsOpen()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->HasWorkingDocument();
}

bool XRVApplicationLink::WidgetHasSheets(const QWidget* widget)
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->DoesWidgetHaveSheets(widget);
}

IXRVLayoutManager* XRVApplicationLink::LayoutManager()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    // Null has a second cause: XRVApplication installs its link before InitMacApplication makes
    // the layout manager, so callers must expect null during start-up too.
    return application ? application->GetLayoutManager() : nullptr;
}

bool XRVApplicationLink::OnionSkinOn()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    // The one switch that falls back to true, because onion skin starts switched on.
    return application ? application->IsOnionSkinOn() : true;
}

int XRVApplicationLink::OnionSkinPreviousDrawings()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application ? application->GetOnionSkinPreviousDrawings() : 0;
}

int XRVApplicationLink::OnionSkinNextDrawings()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application ? application->GetOnionSkinNextDrawings() : 0;
}

bool XRVApplicationLink::AutoLightTableOn()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->IsAutoLightTableOn();
}

bool XRVApplicationLink::InteractivePlaybackRunning()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->IsInteractivePlaybackRunning();
}

void XRVApplicationLink::NotifyInteractivePlaybackStart()
{
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->OnInteractivePlaybackStart();
}

void XRVApplicationLink::NotifyInteractivePlaybackStop()
{
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->OnInteractivePlaybackStop();
}

double XRVApplicationLink::PlaybackSoundTime()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    // Negative because 0 is a valid answer: sound that has only just begun to play.
    return application ? application->GetPlaybackSoundTime() : -1.0;
}

XRV_PlaybackFrames* XRVApplicationLink::PlaybackFrames()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application ? application->GetPlaybackFrames() : nullptr;
}

bool XRVApplicationLink::ScrollDrawViewsHaveToolBar()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    return application && application->DoScrollDrawViewHaveToolBar();
}

void XRVApplicationLink::SetupMainTitle()
{
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get())
        application->SetupMainWindowTitle();
}

void XRVApplicationLink::ShowStatusShortMessages(UT_String const& first, UT_String const& second)
{
    if (XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get()) {
        application->SetStatusBarFirstShortMessage(first);
        application->SetStatusBarSecondShortMessage(second);
    }
}

QWidget* XRVApplicationLink::MainWindow()
{
    const XRVApplicationLink* application = UT_Link<XRVApplicationLink>::Get();
    // Null is usable as a parent: a Qt widget made with it simply has none.
    return application ? application->GetMainWindow() : nullptr;
}
