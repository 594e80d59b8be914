#pragma once
// One placement of a character on stage: depth, matrix, colour transform,
// clip depth and, for sprites, the sprite frame to show.

#include "flaColorXForm.h"
#include "flaMatrix.h"

#include <string>

class flaCharacter;

class flaCharacterInfo
{
public:
    flaCharacterInfo(flaCharacter* character, int depth, flaMatrix const& matrix, int spriteFrame);
    flaCharacterInfo(flaCharacter* character, int depth);

    flaMatrix const& GetMatrix() const { return m_matrix; }
    flaMatrix& GetMatrix() { return m_matrix; }
    void SetMatrix(flaMatrix const& matrix) { m_matrix = matrix; }
    flaColorXForm const& GetColorTransform() const { return m_colorTransform; }
    void SetColorTransform(flaColorXForm const& colorTransform) { m_colorTransform = colorTransform; }
    flaCharacter* GetCharacter() const { return m_character; }
    void SetCharacter(flaCharacter* character) { m_character = character; }

    int GetDepth() const { return m_depth; }
    int GetSpriteFrame() const { return m_spriteFrame; }
    void SetSpriteFrame(int frame) { m_spriteFrame = frame; }
    int GetClipDepth() const { return m_clipDepth; }
    void SetClipDepth(int clipDepth) { m_clipDepth = clipDepth; }
    int GetFrameCounter() const { return m_frameCounter; }
    void IncrementFrameCounter() { ++m_frameCounter; }
    std::string const& GetName() const { return m_name; }
    void SetName(std::string const& name) { m_name = name; }

private:
    flaCharacter* m_character;
    flaMatrix m_matrix;
    flaColorXForm m_colorTransform;
    int m_spriteFrame;
    int m_depth;
    int m_clipDepth = 0;
    int m_frameCounter = 0;
    std::string m_name;
};

// The reader's placement fields: the matrix when flags has 4, the colour
// transform when 8, the clip depth when 64.
void SetInfo(flaCharacterInfo* info, unsigned char flags, flaMatrix const& matrix,
             flaColorXForm const& colorTransform, unsigned long clipDepth);
