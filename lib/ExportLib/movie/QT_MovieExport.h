#pragma once
// The movie export components over FFmpeg: one component per format,
// found by type 'spit' and subtype, each with its settings blob (an atom
// container), its data sources and a progress callback. Exporting pulls
// the samples from the sources until they run dry and encodes them:
// 'MooV' a QuickTime movie in QuickTime Animation (qtrle), 'dvc!' a DV
// stream (PAL or NTSC frames, letterboxed, sound at 48 kHz), 'grex'
// numbered images through QImageWriter, 'VfW ' an AVI file in Cinepak.
// Nothing is left at the target unless the export went through: the movie
// is written beside it and renamed at the end.

#include "QT_FourCC.h"
#include "QT_Handle.h"

#include <QString>

#include <cstdint>
#include <string>

class QT_MovieExportComponent;
struct QT_MovieExportComponentInfo;

using ComponentInstance = QT_MovieExportComponent*;
using Component = const QT_MovieExportComponentInfo*;

inline constexpr unsigned long kMovieExportType = QT_FourCC("spit");
// Components that export from procedures.
inline constexpr unsigned long kMovieExportFromProcedures = 0x8000;
// Components with a settings dialog.
inline constexpr unsigned long kMovieExportHasDialog = 0x20;

struct ComponentDescription
{
    unsigned long componentType = 0;
    unsigned long componentSubType = 0;
    unsigned long componentManufacturer = 0;
    unsigned long componentFlags = 0;
    unsigned long componentFlagsMask = 0;
};

struct TimeRecord
{
    std::int64_t value = 0;
    long scale = 0;
    void* base = nullptr;
};

// The description of the video samples: pixels of the canvas in place.
struct ImageDescription
{
    long idSize = sizeof(ImageDescription);
    unsigned long cType = QT_FourCC("raw ");
    short width = 0;
    short height = 0;
    short depth = 32;
    // The four characters of the component order ('BGRA'), or 24 for bytes
    // red, green, blue.
    unsigned long pixelFormat = 0;
    long rowBytes = 0;
    long dataSize = 0;
};
using ImageDescriptionHandle = ImageDescription**;

// One request of a component to a data source.
struct MovieExportGetDataParams
{
    long recordSize = sizeof(MovieExportGetDataParams);
    long trackID = 0;
    long sourceTimeScale = 0;
    long requestedTime = 0;
    long actualTime = 0;
    const void* dataPtr = nullptr;
    long dataSize = 0;
    QT_Handle desc = nullptr;
    unsigned long descType = 0;
    long descSeed = 0;
    long actualSampleCount = 0;
    long durationPerSample = 0;
    long sampleFlags = 0;
};

using MovieExportGetPropertyProc = short (*)(void* refCon, long trackID, unsigned long propertyType,
                                             void* value);
using MovieExportGetDataProc = short (*)(void* refCon, MovieExportGetDataParams* params);
// message 0 open, 1 percent done (16.16 fraction of 1), 2 close; a nonzero
// answer stops the export with that code.
using MovieProgressProc = short (*)(void* movie, short message, short whatToDo, long percentDone,
                                    void* refCon);

inline constexpr short kQTEndOfData = -39;
inline constexpr short kQTParamErr = -50;
inline constexpr short kQTMemFull = -108;
inline constexpr short kQTUserCanceled = -128;
inline constexpr short kQTInvalidMedia = -2022;

// The components in their order; null after the last.
Component FindNextComponent(Component previous, const ComponentDescription& looking);
long GetComponentInfo(Component component, ComponentDescription& description, std::string& name);
// Resource 'src#' 1: a big-endian count at 0 and 12-byte entries from 8,
// each starting with a big-endian media type.
long GetComponentPublicResource(Component component, unsigned long type, short id, auto_handle& resource);
// Null when it cannot be opened.
ComponentInstance OpenComponent(Component component);
// While set, no component opens: the way a missing or broken component is
// met in tests.
void SetComponentsUnavailable(bool unavailable);
void CloseComponent(ComponentInstance instance);

long MovieExportGetFileNameExtension(ComponentInstance instance, unsigned long* extension);
// A copy the caller disposes of.
long MovieExportGetSettingsAsAtomContainer(ComponentInstance instance, QT_Handle* settings);
// -50 when the blob is not a settings container of this component.
long MovieExportSetSettingsFromAtomContainer(ComponentInstance instance, QT_Handle settings);
long MovieExportAddDataSource(ComponentInstance instance, unsigned long mediaType, long scale, long* trackID,
                              MovieExportGetPropertyProc propertyProc, MovieExportGetDataProc dataProc,
                              void* refCon);
long MovieExportSetProgressProc(ComponentInstance instance, MovieProgressProc proc, void* refCon);
// Writes the file at path from the data sources; 0 or the error.
long MovieExportFromProceduresToDataRef(ComponentInstance instance, const QString& path, unsigned long type);
// The text of the last failure of the component (FFmpeg's or the file's).
QString MovieExportGetLastErrorText(ComponentInstance instance);
// Exports encode beside the rendering, on threads of their own; made serial
// (for the tests that compare both), every frame is encoded on the calling
// thread before the next is rendered. The files are the same.
void MovieExportSetSerial(bool serial);
// For the image sequence: the name of frame index (0-based) of target.
QString MovieExportImageFileName(const QString& target, int index);
