/*
 * Holds the number of each persistent class twice: as a named constant for code, such as
 * DB_MemFile's kPersistentTypeId, and as a table row that pairs it with the class name and the
 * name it registers under. DB_FindPersistentTypeEntry gets from a number back to its row.
 * Constants and rows are separate literals, so a new class needs both, with the same number, and
 * the array size raised by one. Everything is constexpr, so agreement between the two can be
 * tested at compile time.
 */
#pragma once
// The persistent type ids of every persistent class. They are part of every
// file format: an id, once written to files, keeps its class. Each class
// registers itself (CPersistentType) with its id and registered name from here.

#include <array>

namespace DB_TypeId {
// A new id must fit an unsigned short and differ from every number already used, since the lookup
// returns the first match. The inline keyword lets all files that include this header share one
// definition.
inline constexpr unsigned short kCAnimationSetObj = 1;
inline constexpr unsigned short kCDopeSheetObj = 2;
inline constexpr unsigned short kAS_VectorGraphicLevelObj = 3;
inline constexpr unsigned short kAS_SPCompositionOrder = 4;
inline constexpr unsigned short kAS_DSCompositionOrder = 5;
inline constexpr unsigned short kAS_CommonVectorDrawingLevel = 6;
inline constexpr unsigned short kAS_CameraLevelObj = 7;
inline constexpr unsigned short kAS_PegLevelObj = 8;
inline constexpr unsigned short kAS_CommonCameraLevel = 9;
inline constexpr unsigned short kAS_CommonPegLevel = 10;
inline constexpr unsigned short kAS_SoundLevel = 11;
// The one class whose table row has a null registered name.
inline constexpr unsigned short kAS_MediaLinkLevelObj = 12;
inline constexpr unsigned short kAS_BitmapLevelObj = 13;
// 14 is skipped: it has neither constant nor row, so looking it up gives null.
inline constexpr unsigned short kAS_CommonSoundLevel = 15;
inline constexpr unsigned short kAS_CommonBitmapDrawingLevel = 16;
inline constexpr unsigned short kAS_MediaObj = 17;
inline constexpr unsigned short kAS_EffectLevel = 18;
inline constexpr unsigned short kAS_CommonEffect = 19;
inline constexpr unsigned short kAS_ParamGroupLevel = 20;
inline constexpr unsigned short kAS_CommonParamGroupLevel = 21;
// The run from 50 to 75 has no hole, so a further id next to it would be 76 or above; the catalog
// ids start at 100.
inline constexpr unsigned short kDD_DragDataStore = 50;
inline constexpr unsigned short kDD_DragFrame = 51;
inline constexpr unsigned short kDD_DragSequence = 52;
inline constexpr unsigned short kDD_DragVectorLevelDescriptor = 53;
inline constexpr unsigned short kDD_DragBitmapLevelDescriptor = 54;
inline constexpr unsigned short kDD_DragSoundLevelDescriptor = 55;
inline constexpr unsigned short kDD_DragLevelDescriptorList = 56;
inline constexpr unsigned short kDD_DragTemplateFileDescriptor = 57;
inline constexpr unsigned short kDD_DragSoundFileDescriptor = 58;
inline constexpr unsigned short kDD_DragImageFileDescriptor = 59;
inline constexpr unsigned short kDD_DragMovieFileDescriptor = 60;
inline constexpr unsigned short kDD_DragLevelDescriptor = 61;
inline constexpr unsigned short kDD_DragLevel = 62;
inline constexpr unsigned short kDD_DragPegLevelDescriptor = 63;
inline constexpr unsigned short kDD_DragCameraLevelDescriptor = 64;
inline constexpr unsigned short kDD_DragMediaLinkLevelDescriptor = 65;
inline constexpr unsigned short kDD_DragLevelList = 66;
inline constexpr unsigned short kDD_DragObjectDescriptor = 67;
inline constexpr unsigned short kDD_DragObjectDescriptorList = 68;
inline constexpr unsigned short kDD_DragFileDescriptor = 69;
inline constexpr unsigned short kDD_DragObjectDataList = 70;
inline constexpr unsigned short kDD_DragFile = 71;
inline constexpr unsigned short kDD_DragEffectLevelDescriptor = 72;
inline constexpr unsigned short kDD_DragParamGroupLevelDescriptor = 73;
// Registers with its DD_ prefix, unlike the other ids from 50 to 75, whose registered names drop
// it.
inline constexpr unsigned short kDD_DragCatalogFileDescriptor = 74;
inline constexpr unsigned short kDD_DragOffset = 75;
inline constexpr unsigned short kTB_CatalogRootNode = 100;
inline constexpr unsigned short kTB_CatalogNode = 101;
// 102 is skipped as well and has no row.
inline constexpr unsigned short kTB_MovieFileNode = 103;
inline constexpr unsigned short kTB_SoundFileNode = 104;
inline constexpr unsigned short kTB_QuorrelTemplate = 105;
inline constexpr unsigned short kTB_ImageFileNode = 106;
inline constexpr unsigned short kCM_PaletteList = 120;
inline constexpr unsigned short kCM_Color = 121;
inline constexpr unsigned short kCM_Palette = 122;
inline constexpr unsigned short kCM_RecoverColors = 123;
inline constexpr unsigned short kCM_Texture = 124;
inline constexpr unsigned short kCM_ShareTextureData = 125;
inline constexpr unsigned short kCM_CorrectedColor = 126;
inline constexpr unsigned short kCPenStyle = 200;
inline constexpr unsigned short kCPenStyleList = 201;
// Constants follow the class name, not the registered one: this class registers as
// VectorDrawingObj.
inline constexpr unsigned short kGR_VectorDrawingObj = 202;
inline constexpr unsigned short kGR_BitmapDrawingObj = 203;
// 204 is the third number skipped inside a run, after 14 and 102.
inline constexpr unsigned short kGR_Color = 205;
// Class name and registered name differ for all five ids from here to 304; CSpline, for one,
// registers as SplineFunction.
inline constexpr unsigned short kCSpline = 300;
inline constexpr unsigned short kCCatmullCurve = 301;
inline constexpr unsigned short kC3DInterpolation = 302;
inline constexpr unsigned short kCVelocityBased = 303;
inline constexpr unsigned short kCInterpolation = 304;
inline constexpr unsigned short kPR_UserColorSettings = 400;
inline constexpr unsigned short kBM_ZQVBitmap = 401;
inline constexpr unsigned short kFX_ColorTransform = 500;
inline constexpr unsigned short kFX_ClipEffect = 501;
inline constexpr unsigned short kFX_DropShadow = 502;
// DB_MemFile takes this as its kPersistentTypeId and registers under the name given in its row.
inline constexpr unsigned short kDB_MemFile = 600;
} // namespace DB_TypeId

// One row of the table. Its strings are literals, so an entry can be copied freely and the
// pointers stay valid for the whole run.
struct DB_PersistentTypeEntry
{
    // Equals the constant of the same class in DB_TypeId.
    unsigned short id;
    // Spelled as in the code, and never null in the table.
    const char* className;
    // May differ from className: id 400 is PR_UserColorSettings but registers as TL_UISettings.
    // Test for null before using it as a string.
    const char* registeredName; // null: registers without a name
};

// The size must match the rows: 20 from 1 to 21, 26 from 50 to 75 and 29 from 100 up make 75. One
// row too many does not compile, but one too few does and leaves a zeroed entry, which a lookup of
// id 0 would then return with null names. The rows ascend by id, though the lookup does not rely
// on it.
inline constexpr std::array<DB_PersistentTypeEntry, 75> kPersistentTypeTable = {{
    {1, "CAnimationSetObj", "AnimationSet"},
    {2, "CDopeSheetObj", "DopeSheet"},
    {3, "AS_VectorGraphicLevelObj", "AS_VectorGraphicLevelObj"},
    {4, "AS_SPCompositionOrder", "AS_SPCompositionOrder"},
    {5, "AS_DSCompositionOrder", "AS_DSCompositionOrder"},
    {6, "AS_CommonVectorDrawingLevel", "AS_CommonVectorDrawingLevel"},
    {7, "AS_CameraLevelObj", "AS_CameraLevelObj"},
    {8, "AS_PegLevelObj", "AS_PegLevelObj"},
    {9, "AS_CommonCameraLevel", "AS_CommonCameraLevel"},
    {10, "AS_CommonPegLevel", "AS_CommonPegLevel"},
    {11, "AS_SoundLevel", "AS_SoundLevel"},
    {12, "AS_MediaLinkLevelObj", nullptr},
    {13, "AS_BitmapLevelObj", "AS_BitmapLevelObj"},
    {15, "AS_CommonSoundLevel", "AS_CommonSoundLevel"},
    {16, "AS_CommonBitmapDrawingLevel", "AS_CommonBitmapDrawingLevel"},
    {17, "AS_MediaObj", "AS_MediaObj"},
    {18, "AS_EffectLevel", "AS_EffectLevel"},
    {19, "AS_CommonEffect", "AS_CommonEffect"},
    {20, "AS_ParamGroupLevel", "AS_ParamGroupLevel"},
    {21, "AS_CommonParamGroupLevel", "AS_CommonParamGroupLevel"},
    {50, "DD_DragDataStore", "DragDataStore"},
    {51, "DD_DragFrame", "DragFrame"},
    {52, "DD_DragSequence", "DragSequence"},
    {53, "DD_DragVectorLevelDescriptor", "DragVectorLevelDescriptor"},
    {54, "DD_DragBitmapLevelDescriptor", "DragBitmapLevelDescriptor"},
    {55, "DD_DragSoundLevelDescriptor", "DragSoundLevelDescriptor"},
    {56, "DD_DragLevelDescriptorList", "DragLevelDescriptorList"},
    {57, "DD_DragTemplateFileDescriptor", "DragTemplateFileDescriptor"},
    {58, "DD_DragSoundFileDescriptor", "DragSoundFileDescriptor"},
    {59, "DD_DragImageFileDescriptor", "DragImageFileDescriptor"},
    {60, "DD_DragMovieFileDescriptor", "DragMovieFileDescriptor"},
    {61, "DD_DragLevelDescriptor", "DragLevelDescriptor"},
    {62, "DD_DragLevel", "DragLevel"},
    {63, "DD_DragPegLevelDescriptor", "DragPegLevelDescriptor"},
    {64, "DD_DragCameraLevelDescriptor", "DragCameraLevelDescriptor"},
    {65, "DD_DragMediaLinkLevelDescriptor", "DragMediaLinkLevelDescriptor"},
    {66, "DD_DragLevelList", "DragLevelList"},
    {67, "DD_DragObjectDescriptor", "DragObjectDescriptor"},
    {68, "DD_DragObjectDescriptorList", "DragObjectDescriptorList"},
    {69, "DD_DragFileDescriptor", "DragFileDescriptor"},
    {70, "DD_DragObjectDataList", "DragObjectDataList"},
    {71, "DD_DragFile", "DragFile"},
    {72, "DD_DragEffectLevelDescriptor", "DragEffectLevelDescriptor"},
    {73, "DD_DragParamGroupLevelDescriptor", "DragParamGroupLevelDescriptor"},
    {74, "DD_DragCatalogFileDescriptor", "DD_DragCatalogFileDescriptor"},
    {75, "DD_DragOffset", "DragOffset"},
    {100, "TB_CatalogRootNode", "TB_CatalogRootNode"},
    {101, "TB_CatalogNode", "TB_CatalogNode"},
    {103, "TB_MovieFileNode", "TB_MovieFileNode"},
    {104, "TB_SoundFileNode", "TB_SoundFileNode"},
    {105, "TB_QuorrelTemplate", "TB_QuorrelTemplate"},
    {106, "TB_ImageFileNode", "TB_ImageFileNode"},
    {120, "CM_PaletteList", "CM_PaletteList"},
    {121, "CM_Color", "CM_Color"},
    {122, "CM_Palette", "CM_Palette"},
    {123, "CM_RecoverColors", "CM_RecoverColors"},
    {124, "CM_Texture", "CM_Texture"},
    {125, "CM_ShareTextureData", "CM_ShareTextureData"},
    {126, "CM_CorrectedColor", "CM_CorrectedColor"},
    {200, "CPenStyle", "CPenStyle"},
    {201, "CPenStyleList", "CPenStyleList"},
    {202, "GR_VectorDrawingObj", "VectorDrawingObj"},
    {203, "GR_BitmapDrawingObj", "BitmapDrawingObj"},
    {205, "GR_Color", "GR_Color"},
    {300, "CSpline", "SplineFunction"},
    {301, "CCatmullCurve", "CatmullCurve"},
    {302, "C3DInterpolation", "3DInterpolation"},
    {303, "CVelocityBased", "VelocityBasedFunction"},
    {304, "CInterpolation", "InterpolationFunction"},
    {400, "PR_UserColorSettings", "TL_UISettings"},
    {401, "BM_ZQVBitmap", "BM_ZQVBitmap"},
    {500, "FX_ColorTransform", "FX_ColorTransform"},
    {501, "FX_ClipEffect", "FX_ClipEffect"},
    {502, "FX_DropShadow", "FX_DropShadow"},
    {600, "DB_MemFile", "DB_MemFile"},
}};

// The entry of an id, or null for an id no class uses.
inline constexpr const DB_PersistentTypeEntry* DB_FindPersistentTypeEntry(unsigned short id)
{
    // A plain scan from the first row. The loop variable must stay a reference: the address of a
    // copy would dangle after the return, while the address of an array element is good for the
    // whole run.
    for (const auto& entry : kPersistentTypeTable)
        if (entry.id == id)
            return &entry;
    // Reached for gaps such as 14, 102 and 204, and for 0, so callers have to test the result
    // before reading a name from it.
    return nullptr;
}
