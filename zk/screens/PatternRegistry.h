#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zk
{

// The frame pieces drawn at a position of the board frame, by the pattern of
// its eight neighbours. A key has eight characters, '1' for a neighbour that is
// an existing cell and '0' for one that is not, in the order top-left, top,
// top-right, left, right, bottom-left, bottom, bottom-right.
class PatternRegistry
{
public:
    // Appends the pieces to the list of every key the pattern matches: the
    // first piece always, each later one only when it is not negative. A blank
    // in the pattern stands for either value. Lists keep their order and
    // repeats.
    void Add(std::string_view pattern, int first, int second = -1, int third = -1, int fourth = -1);

    // The pieces of the key in the order they were added; empty for an
    // unknown key.
    const std::vector<int>& Find(const std::string& key) const;

    const std::map<std::string, std::vector<int>>& Keys() const { return m_pieces; }

private:
    void Append(const std::string& key, int first, int second, int third, int fourth);

    std::map<std::string, std::vector<int>> m_pieces;
};

} // namespace zk
