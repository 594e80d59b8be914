/*
 * Builds placements and applies to them the fields a file's placement record carries.
 */
#include "flaCharacterInfo.h"

flaCharacterInfo::flaCharacterInfo(flaCharacter* character, int depth, flaMatrix const& matrix,
                                   int spriteFrame)
    : m_character(character), m_matrix(matrix), m_spriteFrame(spriteFrame), m_depth(depth)
{
}

flaCharacterInfo::flaCharacterInfo(flaCharacter* character, int depth)
    : flaCharacterInfo(character, depth, {}, -1)
{
}

// Fields whose flag is clear keep their value: flags of 12 set the matrix and colour transform and
// leave the clip depth alone.
void SetInfo(flaCharacterInfo* info, unsigned char flags, flaMatrix const& matrix,
             flaColorXForm const& colorTransform, unsigned long clipDepth)
{
    if (flags & 4)
        info->SetMatrix(matrix);
    if (flags & 8)
        info->SetColorTransform(colorTransform);
    if (flags & 64)
        info->SetClipDepth(static_cast<int>(clipDepth));
}
