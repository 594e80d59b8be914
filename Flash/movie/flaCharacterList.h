#pragma once
// The movie's dictionary: owned characters in the order added, found by id
// (the first of an id wins, as files may repeat one).

#include "flaCharacter.h"

#include <map>
#include <memory>
#include <vector>

class flaCharacterList
{
public:
    flaCharacterList() = default;
    flaCharacterList(flaCharacterList const&) = delete;
    flaCharacterList& operator=(flaCharacterList const&) = delete;

    // Takes ownership.
    void Add(flaCharacter* character);
    flaCharacter* Find(int id) const;
    // Gives every character up without deleting it (a sprite's list, whose
    // characters belong to its parent).
    void ReleaseAll();

    std::size_t size() const { return m_characters.size(); }
    flaCharacter* operator[](std::size_t index) const { return m_characters[index].get(); }

private:
    std::vector<std::unique_ptr<flaCharacter>> m_characters;
    std::map<int, flaCharacter*> m_firstById;
};
