#pragma once
// An intrusive doubly linked list of pointers to elements that derive from
// UT_List<T>::Node. The list links its elements but never owns or deletes
// them; an element is in at most one list at a time. Remove an element before
// destroying it: one destroyed while listed unlinks itself, but cannot lower
// the list's count (clear() resets it).

#include <cstdint>
#include <iterator>
#include <type_traits>

template <class T> class UT_List
{
    static_assert(std::is_pointer_v<T>, "UT_List holds pointers to its elements");

public:
    class Node
    {
    public:
        // A fresh node links to itself (it is in no list).
        Node() = default;
        // Links belong to the list, not to the element's value.
        Node(const Node&) {}
        Node& operator=(const Node&) { return *this; }
        // An element destroyed while still listed unlinks itself, so that its
        // neighbours never point at freed memory.
        virtual ~Node()
        {
            m_previous->m_next = m_next;
            m_next->m_previous = m_previous;
        }

        bool IsLinked() const { return m_next != this; }

    private:
        friend class UT_List;
        Node* m_previous = this;
        Node* m_next = this;
    };

    class iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T;

        iterator() = default;
        T operator*() const { return static_cast<T>(m_node); }
        iterator& operator++()
        {
            m_node = m_node->m_next;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++*this;
            return old;
        }
        iterator& operator--()
        {
            m_node = m_node->m_previous;
            return *this;
        }
        iterator operator--(int)
        {
            iterator old = *this;
            --*this;
            return old;
        }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        friend class UT_List;
        explicit iterator(Node* node) : m_node(node) {}
        Node* m_node = nullptr;
    };

    UT_List() = default;
    UT_List(const UT_List&) = delete;
    UT_List& operator=(const UT_List&) = delete;
    // Unlinks the elements so that none points at the gone sentinel.
    virtual ~UT_List() { clear(); }

    void push_back(T element) { LinkBefore(&m_sentinel, element); }
    void push_front(T element) { LinkBefore(m_sentinel.m_next, element); }

    // Unlinks an element of this list; the element is not deleted.
    void remove(T element)
    {
        Node* node = element;
        if (!node->IsLinked())
            return;
        node->m_previous->m_next = node->m_next;
        node->m_next->m_previous = node->m_previous;
        node->m_previous = node->m_next = node;
        --m_count;
    }

    // Unlinks every element; none is deleted.
    void clear()
    {
        while (m_sentinel.m_next != &m_sentinel)
            remove(static_cast<T>(m_sentinel.m_next));
        m_count = 0;
    }

    std::uint32_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    T front() const { return static_cast<T>(m_sentinel.m_next); }
    T back() const { return static_cast<T>(m_sentinel.m_previous); }

    iterator begin() { return iterator(m_sentinel.m_next); }
    iterator end() { return iterator(&m_sentinel); }

private:
    void LinkBefore(Node* position, T element)
    {
        Node* node = element;
        node->m_next = position;
        node->m_previous = position->m_previous;
        position->m_previous->m_next = node;
        position->m_previous = node;
        ++m_count;
    }

    Node m_sentinel;
    std::uint32_t m_count = 0;
};
