#pragma once

// A fixed ring of slots with one current slot. It owns the slot array, not what the slots
// point to.
template <typename T>
class Circle
{
public:
    explicit Circle(int capacity)
        : m_slots(new T[capacity > 0 ? capacity : 1]())
        , m_capacity(capacity > 0 ? capacity : 1)
    {
    }
    virtual ~Circle() { delete[] m_slots; }
    Circle(const Circle &) = delete;
    Circle &operator=(const Circle &) = delete;

    T &at(int i) { return m_slots[i < m_capacity ? i : i % m_capacity]; }
    const T &at(int i) const { return m_slots[i < m_capacity ? i : i % m_capacity]; }
    T &current() { return m_slots[m_index]; }
    const T &current() const { return m_slots[m_index]; }
    T &other() { return m_slots[otherIndex()]; }
    const T &other() const { return m_slots[otherIndex()]; }
    void advance() { m_index = otherIndex(); }
    int currentIndex() const { return m_index; }
    int capacity() const { return m_capacity; }

private:
    int otherIndex() const { return m_index + 1 == m_capacity ? 0 : m_index + 1; }

    T *m_slots;
    int m_capacity;
    int m_index = 0;
};
