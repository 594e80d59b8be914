#pragma once
// The kind of a level, fixed at construction. 6 names no kind.

class CPersistentStore;

enum AS_DopeSheetLevelType : int {
    AS_VECTOR_LEVEL = 0,
    AS_BITMAP_LEVEL = 1,
    AS_SOUND_LEVEL = 2,
    AS_PEG_LEVEL = 3,
    AS_CAMERA_LEVEL = 4,
    AS_MEDIA_LINK_LEVEL = 5,
    AS_EFFECT_LEVEL = 7,
    AS_PARAM_GROUP_LEVEL = 8
};

// Kinds that show cells in the dope sheet: drawings, bitmaps, sounds, media links.
inline constexpr bool AS_IsCellLevelType(AS_DopeSheetLevelType type)
{
    return type == AS_VECTOR_LEVEL || type == AS_BITMAP_LEVEL || type == AS_SOUND_LEVEL ||
           type == AS_MEDIA_LINK_LEVEL;
}

// One signed 32-bit integer (older drawing element bodies carry one).
CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetLevelType& type);
