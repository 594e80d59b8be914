#pragma once
// The sound of an export: the clips of every exported scene and frame range
// in one collection, placed on the frames of the exported sequence.

class AS_CellIterator;
class AS_SceneExportIterator;
class AS_SoundCol;

class MMX_SoundTrackExporter
{
public:
    // Empties sounds first; any exception empties it again and passes on.
    static void DoExport(const AS_SceneExportIterator& scenes, AS_SoundCol& sounds);
    // Appends the clips of the scene that sound within its frame range,
    // moved by offset.
    static void BuildSoundTrackForOneScene(AS_CellIterator& scene, int offset, AS_SoundCol& sounds);
};
