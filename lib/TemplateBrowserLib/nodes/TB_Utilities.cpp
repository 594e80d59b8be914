/*
 * Classifies dragged levels and files by the run-time type of their descriptors. GetLevelType
 * turns a level descriptor into a number, and GetLevelTypeAsString turns that number into text
 * from the string table. GetFileFormat does the same kind of test for a file extension, through a
 * descriptor made for the purpose.
 */
#include "TB_Utilities.h"

#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "TB_Node.h"
#include "UT_LoadString.h"

#include <memory>

// The first matching test wins, so a class derived from one tested here must be tested before its
// base. A null descriptor fails every cast and gives 0.
unsigned int TB_Utilities::GetLevelType(const DD_DragLevelDescriptor* descriptor)
{
    if (dynamic_cast<const DD_DragVectorLevelDescriptor*>(descriptor))
        return 59414;
    if (dynamic_cast<const DD_DragBitmapLevelDescriptor*>(descriptor))
        return 59415;
    if (dynamic_cast<const DD_DragMediaLinkLevelDescriptor*>(descriptor))
        return 59425;
    if (dynamic_cast<const DD_DragSoundLevelDescriptor*>(descriptor))
        return 59420;
    if (dynamic_cast<const DD_DragCameraLevelDescriptor*>(descriptor))
        return 59421;
    if (dynamic_cast<const DD_DragPegLevelDescriptor*>(descriptor))
        return 59422;
    if (dynamic_cast<const DD_DragEffectLevelDescriptor*>(descriptor))
        return 59440;
    if (dynamic_cast<const DD_DragParamGroupLevelDescriptor*>(descriptor))
        return 59441;
    return 0;
}

UT_String TB_Utilities::GetLevelTypeAsString(const DD_DragLevelDescriptor* descriptor)
{
    const char* id = nullptr;
    // These cases repeat the numbers of GetLevelType, and a new type needs an entry in both. A
    // sound descriptor gives 59420, then IDS_SOUND, then its text; 0 gives an empty string without
    // a lookup.
    switch (GetLevelType(descriptor)) {
    case 59414:
        id = "IDS_VECTOR";
        break;
    case 59415:
        id = "IDS_BITMAP_BMP";
        break;
    case 59425:
        id = "IDS_MEDIA_LINK_LEVEL";
        break;
    case 59420:
        id = "IDS_SOUND";
        break;
    case 59421:
        id = "IDS_CAMERA";
        break;
    case 59422:
        id = "IDS_PEG";
        break;
    case 59440:
        id = "IDS_EFFECT";
        break;
    case 59441:
        id = "IDS_PARAMGROUP";
        break;
    default:
        return UT_String();
    }
    return UT_LoadString(UT_String(id), "TB_Strings");
}

int TB_Utilities::GetFileFormat(const UT_String& extension)
{
    // Needed only for its type and freed on return. If it is null or of none of the four types,
    // the casts all fail and the result is kNoFile.
    const std::unique_ptr<DD_DragFileDescriptor> descriptor(
        DD_DragFileDescriptor::CreateFileDescriptor(extension));
    if (dynamic_cast<const DD_DragTemplateFileDescriptor*>(descriptor.get()))
        return TB_Node::kTemplateFile;
    if (dynamic_cast<const DD_DragImageFileDescriptor*>(descriptor.get()))
        return TB_Node::kImageFileKind;
    if (dynamic_cast<const DD_DragSoundFileDescriptor*>(descriptor.get()))
        return TB_Node::kSoundFileKind;
    if (dynamic_cast<const DD_DragMovieFileDescriptor*>(descriptor.get()))
        return TB_Node::kMovieFileKind;
    return TB_Node::kNoFile;
}
