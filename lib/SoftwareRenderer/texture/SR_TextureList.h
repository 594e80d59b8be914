#pragma once
// The manager's intrusive list of textures, least recently used first. A node
// is the links only; the list owns a sentinel and never the textures.

struct SR_TextureNode
{
    SR_TextureNode* prev = nullptr;
    SR_TextureNode* next = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

class SR_TextureList
{
public:
    SR_TextureList()
    {
        m_sentinel.prev = &m_sentinel;
        m_sentinel.next = &m_sentinel;
    }
    SR_TextureList(SR_TextureList const&) = delete;
    SR_TextureList& operator=(SR_TextureList const&) = delete;

    SR_TextureNode* begin() const { return m_sentinel.next; }
    SR_TextureNode const* end() const { return &m_sentinel; }
    bool empty() const { return m_sentinel.next == &m_sentinel; }
    SR_TextureNode* back() const { return m_sentinel.prev; }

    void push_back(SR_TextureNode* node)
    {
        node->prev = m_sentinel.prev;
        node->next = &m_sentinel;
        m_sentinel.prev->next = node;
        m_sentinel.prev = node;
    }
    // Unlinks node; returns the node that followed it.
    SR_TextureNode* erase(SR_TextureNode* node)
    {
        SR_TextureNode* next = node->next;
        node->prev->next = next;
        next->prev = node->prev;
        node->prev = node->next = nullptr;
        return next;
    }

private:
    SR_TextureNode m_sentinel;
};
