#pragma once

#include <cstddef>

// Where a frame of layer pictures first met a changed layer, for both back
// ends: a layer found changed where the frame before also found one changed
// takes no picture (nor do the layers over it) until it comes alike twice
// running, so playing an animated layer costs no copies. Key is the back
// end's picture key.
template <class Key> class VS_LayerPictureMisses
{
public:
    // A new chain: nothing missed before.
    void Reset()
    {
        m_now = kNone;
        m_hasUnkept = false;
    }
    // A frame starts following the chain.
    void BeginFrame()
    {
        m_before = m_now;
        m_now = kNone;
        m_quiet = false;
    }
    // The layer at this depth of the chain came changed, with this key.
    void Missed(std::size_t at, Key const& key)
    {
        if (m_now != kNone)
            return;
        m_now = at;
        // Changed again where the frame before changed: its picture would go
        // unused too, unless the layer now stands still.
        bool const again = m_before == at;
        bool const still = m_hasUnkept && m_unkept == key;
        m_quiet = again && !still;
        m_hasUnkept = m_quiet;
        m_unkept = key;
    }
    // No pictures to take for the rest of this frame.
    bool Quiet() const { return m_quiet; }

private:
    static constexpr std::size_t kNone = ~std::size_t(0);
    std::size_t m_before = kNone;
    std::size_t m_now = kNone;
    Key m_unkept{};
    bool m_hasUnkept = false;
    bool m_quiet = false;
};
