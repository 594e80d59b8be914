/*
 * Steps through the non-sprite placements of a frame, replacing each sprite by the contents of the
 * frame it shows. Settle does the descending and climbing, and both the constructor and Next end
 * with it, so between calls the position is either such a placement or the end. The stack holds
 * the enclosing sprites, outermost first, from which the matrix and colour lookups compose their
 * results. Lookups need End() to be false.
 */
#include "flaCharacterInfoIterator.h"

#include "flaSprite.h"

flaCharacterInfoIterator::flaCharacterInfoIterator(flaFrame::IterPair const& pair)
    : m_current(pair.begin), m_end(pair.end)
{
    Settle();
}

bool flaCharacterInfoIterator::End() const
{
    return m_current == m_end && m_stack.empty();
}

void flaCharacterInfoIterator::Settle()
{
    for (;;) {
        if (m_current == m_end) {
            if (m_stack.empty())
                return;
            m_current = m_stack.back().parent.begin;
            m_end = m_stack.back().parent.end;
            m_stack.pop_back();
            // Leaving a sprite counts as a step too: with two shapes inside, the counter reads 0
            // and 1 on them and 3 on the placement after the sprite.
            ++m_counter;
            ++m_current;
            continue;
        }
        flaCharacter* character = m_current->second.GetCharacter();
        if (!character || !character->IsSprite())
            return;
        auto* sprite = static_cast<flaSprite*>(character);
        const int count = sprite->GetFrameCount();
        if (count <= 0) {
            // A sprite with no frames is passed over.
            ++m_counter;
            ++m_current;
            continue;
        }
        m_stack.push_back({{m_current, m_end}, &m_current->second});
        // The frame counter wraps round, so 7 in a sprite of 3 frames shows frame 1.
        const flaFrame::IterPair inner =
            sprite->GetFrame(m_current->second.GetFrameCounter() % count)->CharacterBeginIter();
        m_current = inner.begin;
        m_end = inner.end;
    }
}

void flaCharacterInfoIterator::Next()
{
    ++m_counter;
    ++m_current;
    Settle();
}

flaCharacter* flaCharacterInfoIterator::GetCharacter() const
{
    return m_current->second.GetCharacter();
}

void flaCharacterInfoIterator::GetMatrix(Holder<flaMatrix>& holder) const
{
    if (m_stack.empty()) {
        holder.pointer = &m_current->second.GetMatrix();
        return;
    }
    flaMatrix accumulated;
    for (Level const& level : m_stack) {
        flaMatrix next;
        next.Multiply(level.placement->GetMatrix(), accumulated);
        accumulated = next;
    }
    holder.value.Multiply(m_current->second.GetMatrix(), accumulated);
    holder.pointer = nullptr;
}

void flaCharacterInfoIterator::GetColorTransform(Holder<flaColorXForm>& holder) const
{
    if (m_stack.empty()) {
        holder.pointer = &m_current->second.GetColorTransform();
        return;
    }
    // Compose builds on the value already held, so a reused holder must be reset first.
    holder.value.Reset();
    for (Level const& level : m_stack)
        holder.value.Compose(level.placement->GetColorTransform());
    holder.value.Compose(m_current->second.GetColorTransform());
    holder.pointer = nullptr;
}
