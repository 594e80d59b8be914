#pragma once
// The data sources of a movie export: the component asks them for the
// properties of their track and for their samples, one request at a time.
// The video source renders each asked frame of the export into an
// off-screen canvas and hands its pixels over in place; the audio source
// mixes the export's clips at 44100 Hz, 16-bit stereo, in chunks of 256
// frames. Both answer a platform error code, 0 for success, and let no
// exception out.

#include "QT_Handle.h"
#include "QT_MovieExport.h"

#include <functional>
#include <memory>

class AS_SceneExportIterator;
class AS_SoundCol;
class MMX_BitmapExporter;
class MMX_QuickTimeCanvas;
class MMX_SoundTrackDataIterator;
class SR_BitMapRenderer;
class VL_DrawingView;

class MMX_TrackSource
{
public:
    explicit MMX_TrackSource(ComponentInstance exporter) : m_exporter(exporter) {}
    virtual ~MMX_TrackSource() = default;
    MMX_TrackSource(const MMX_TrackSource&) = delete;
    MMX_TrackSource& operator=(const MMX_TrackSource&) = delete;

    virtual short GetProperty(unsigned long propertyType, void* value) const = 0;
    virtual short GetData(MovieExportGetDataParams* params) = 0;

    // Filled in by the component when the source is registered.
    long* GetTrackIdField() { return &m_trackId; }
    long GetTrackId() const { return m_trackId; }

protected:
    // The answer, or the code of what it threw: a QT_Exception's own (16
    // bits), -108 for anything else.
    static short Guarded(const std::function<short()>& answer);
    // The parameter of the component's settings under the parent atom into
    // value, the listed 32-bit (and then 16-bit) numbers of it converted
    // from big-endian: 0, -50 when missing, or the platform's code.
    short SettingsParameter(unsigned long parent, unsigned long type, unsigned long size, void* value,
                            std::initializer_list<int> offsets32, std::initializer_list<int> offsets16) const;
    // A new handle with the parameter's bytes into *value (a handle).
    short SettingsParameterHandle(unsigned long parent, unsigned long type, void* value) const;

    long m_trackId = 0;
    ComponentInstance m_exporter;
};

class MMX_VideoTrackSource : public MMX_TrackSource
{
public:
    MMX_VideoTrackSource(ComponentInstance exporter, int width, int height, int depth,
                         AS_SceneExportIterator& scenes, VL_DrawingView* view);
    ~MMX_VideoTrackSource() override;

    short GetProperty(unsigned long propertyType, void* value) const override;
    short GetData(MovieExportGetDataParams* params) override;

private:
    short Answer(MovieExportGetDataParams* params);

    AS_SceneExportIterator& m_scenes;
    VL_DrawingView* m_view;
    std::unique_ptr<SR_BitMapRenderer> m_renderer;
    std::unique_ptr<MMX_QuickTimeCanvas> m_canvas;
    std::unique_ptr<MMX_BitmapExporter> m_frameExporter;
    auto_handle m_imageDescription;
    int m_width;
    int m_height;
    int m_depth;
};

class MMX_AudioTrackSource : public MMX_TrackSource
{
public:
    // Throws QT_Exception when the description cannot be had, or what the
    // mixer throws when a clip cannot be decoded.
    MMX_AudioTrackSource(ComponentInstance exporter, AS_SoundCol& sounds, int lastFrame, int frameRate);
    ~MMX_AudioTrackSource() override;

    short GetProperty(unsigned long propertyType, void* value) const override;
    short GetData(MovieExportGetDataParams* params) override;

    // Seeks of the mixer so far.
    int GetSeekCount() const { return m_seeks; }

private:
    short Answer(MovieExportGetDataParams* params);

    std::unique_ptr<MMX_SoundTrackDataIterator> m_mixer;
    std::uint32_t m_position = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
    auto_handle m_soundDescription;
    int m_lastFrame;
    int m_frameRate;
    int m_seeks = 0;
};

// The error code of an exception as the platform's 16-bit answer.
short MMX_ShortErrorCode(long code);
