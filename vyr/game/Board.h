#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>

namespace game
{

// A fixed-size grid of W by H elements, addressed (x, y) with x the column.
// Columns are contiguous. The checked access throws the grid's own exception
// type; whole-grid passes use the unchecked one.
template <class T> class Board
{
public:
    // Thrown by At for a cell outside the grid; carries nothing.
    class BadBoardCoordinatesException : public std::exception
    {
    };

    // Every element default-constructed (plain types start at zero).
    Board(unsigned width, unsigned height)
        : m_width(width), m_height(height),
          m_elements(std::make_unique<T[]>(static_cast<std::size_t>(width) * height))
    {
    }

    unsigned GetWidth() const { return m_width; }
    unsigned GetHeight() const { return m_height; }

    bool Contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && static_cast<unsigned>(x) < m_width &&
               static_cast<unsigned>(y) < m_height;
    }

    T& At(int x, int y)
    {
        if (!Contains(x, y))
        {
            throw BadBoardCoordinatesException();
        }
        return (*this)(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }
    const T& At(int x, int y) const { return const_cast<Board&>(*this).At(x, y); }

    // Unchecked: the caller keeps x below the width and y below the height.
    T& operator()(unsigned x, unsigned y)
    {
        return m_elements[static_cast<std::size_t>(x) * m_height + y];
    }
    const T& operator()(unsigned x, unsigned y) const
    {
        return m_elements[static_cast<std::size_t>(x) * m_height + y];
    }

    void Fill(const T& value) { std::fill(begin(), end(), value); }

    // Every element, column by column.
    T* begin() { return m_elements.get(); }
    T* end() { return m_elements.get() + static_cast<std::size_t>(m_width) * m_height; }
    const T* begin() const { return m_elements.get(); }
    const T* end() const { return m_elements.get() + static_cast<std::size_t>(m_width) * m_height; }

private:
    unsigned m_width;
    unsigned m_height;
    std::unique_ptr<T[]> m_elements;
};

} // namespace game
