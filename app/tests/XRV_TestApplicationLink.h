/*
 * Stands in for the application object so that views, windows and playback can be tested without
 * one. Apart from three fixed answers, the getters return public fields, so a test steers the code
 * by assigning them. The start, stop, switch and title hooks append a word to one shared list in
 * call order, while the two status bar hooks keep just the latest text.
 */
#pragma once
// An application link for the view, window and playback tests: no layout
// manager, no sheets, the overlay switches, the playback sound's position and
// the camera view's pictures as set, and a record of the hooks the views,
// windows and playback call.

#include "UT_String.h"
#include "XRVApplicationLink.h"

#include <string>
#include <vector>

class XRV_TestApplicationLink : public XRVApplicationLink
{
public:
    XRV_TestApplicationLink() : m_scope(this) {}

    bool HasWorkingDocument() const override { return true; }
    bool DoesWidgetHaveSheets(QWidget const*) const override { return false; }
    IXRVLayoutManager* GetLayoutManager() const override { return nullptr; }
    bool IsOnionSkinOn() const override { return onionSkin; }
    int GetOnionSkinPreviousDrawings() const override { return previous; }
    int GetOnionSkinNextDrawings() const override { return next; }
    bool IsAutoLightTableOn() const override { return autoLightTable; }
    bool IsInteractivePlaybackRunning() const override { return playing; }
    void OnInteractivePlaybackStart() override
    {
        // Code that starts playback and then asks whether it runs gets yes, with no help from the
        // test.
        playing = true;
        calls.push_back("start");
    }
    void OnInteractivePlaybackStop() override
    {
        playing = false;
        calls.push_back("stop");
    }
    bool DoScrollDrawViewHaveToolBar() const override { return toolBar; }
    void switchToDrawing(CScrollDrawView*) override { calls.push_back("drawing"); }
    void switchToCamera(CScrollDrawView*) override { calls.push_back("camera"); }
    void switchToSide(CScrollDrawView*) override { calls.push_back("side"); }
    void switchToTop(CScrollDrawView*) override { calls.push_back("top"); }
    void SetupMainWindowTitle() override { calls.push_back("title"); }
    void SetStatusBarFirstShortMessage(UT_String const& text) override { first = text.utf8(); }
    void SetStatusBarSecondShortMessage(UT_String const& text) override { second = text.utf8(); }
    double GetPlaybackSoundTime() const override { return soundTime; }
    XRV_PlaybackFrames* GetPlaybackFrames() const override { return frames; }

    bool onionSkin = true;
    int previous = 0;
    int next = 0;
    bool autoLightTable = false;
    bool playing = false;
    bool toolBar = false;
    double soundTime = -1.0;
    XRV_PlaybackFrames* frames = nullptr;
    // Nothing here empties the list: a start, a camera switch and a stop leave "start", "camera",
    // "stop", and a test of a later phase must clear it first.
    std::vector<std::string> calls;
    std::string first;
    std::string second;

private:
    // Declared last, so it is built after the fields above and destroyed before them.
    UT_Link<XRVApplicationLink>::Scope m_scope;
};
