#pragma once
// What interactive playback asks of the camera view's pictures of frames:
// which frames to draw ahead of the play head, and whether a frame shows at
// once. The application answers with its camera editor's pictures
// (XRVApplicationLink::GetPlaybackFrames); without any every frame is drawn
// when it is shown.

class XRV_PlaybackFrames
{
public:
    // The frames playback runs over.
    struct Range
    {
        int start = 0;
        int end = 0;
        bool loop = false;
    };

    virtual ~XRV_PlaybackFrames() = default;

    // Playback starts from what the view shows at that frame.
    virtual void BeginPlayback(int frameShown) = 0;
    // Takes the pictures drawn since and has the frames after the play head
    // drawn, nearest first.
    virtual void RenderAhead(int playHead, Range const& range) = 0;
    // Whether showing the frame now draws it at once: its picture is drawn
    // and still shows it, or the view draws the frame itself. A frame not
    // ready is drawn for later.
    virtual bool IsFrameReady(int frame) = 0;
    // The last frame of after + 1 to upTo that is ready, without having any
    // drawn; after when none is.
    virtual int LatestReadyFrame(int after, int upTo) = 0;
    // Playback stopped: frames not started are no longer drawn.
    virtual void EndPlayback() = 0;
};
