#pragma once
// Walks a frame depth first with sprites expanded: the placements of the
// sprite frame each sprite shows, with matrices and colour transforms
// composed from the outermost placement in.

#include "flaFrame.h"

#include <vector>

class flaCharacterInfoIterator
{
public:
    // The result of a lookup: the pointed-to object when set, else the held value.
    template <class T> class Holder
    {
    public:
        T const& Get() const { return pointer ? *pointer : value; }
        T value;
        T const* pointer = nullptr;
    };

    explicit flaCharacterInfoIterator(flaFrame::IterPair const& pair);

    bool End() const;
    void Next();
    flaCharacter* GetCharacter() const;
    flaCharacterInfo const& GetPlacement() const { return m_current->second; }
    void GetMatrix(Holder<flaMatrix>& holder) const;
    void GetColorTransform(Holder<flaColorXForm>& holder) const;
    int GetCounter() const { return m_counter; }

private:
    struct Level
    {
        flaFrame::IterPair parent;
        flaCharacterInfo const* placement;
    };

    void Settle();

    flaFrame::Placements::const_iterator m_current;
    flaFrame::Placements::const_iterator m_end;
    std::vector<Level> m_stack;
    int m_counter = 0;
};
