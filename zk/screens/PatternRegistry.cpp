/*
 * Expands neighbour patterns whose blanks stand for either value into every concrete key, and
 * appends piece ids to each key's list in an ordered map; Find returns a list only for an exact
 * key.
 */
#include "zk/screens/PatternRegistry.h"

namespace zk
{
namespace
{

constexpr std::size_t KeyLength = 8;

} // namespace

void PatternRegistry::Add(std::string_view pattern, int first, int second, int third, int fourth)
{
    // Characters past the eighth are ignored.
    const std::string base(pattern.substr(0, KeyLength));
    std::vector<std::size_t> blanks;
    for (std::size_t i = 0; i < base.size(); ++i)
    {
        if (base[i] == ' ')
        {
            blanks.push_back(i);
        }
    }
    // A counter over the blanks, the first blank its lowest digit, advanced
    // before each key: the key with every blank '0' comes last.
    const unsigned combinations = 1u << blanks.size();
    // With two blanks there are 4 keys: steps 1 to 4 give digits 1, 2, 3, 0, so the blanks read
    // 10, 01, 11, then 00. With no blanks the base is added once.
    for (unsigned step = 1; step <= combinations; ++step)
    {
        const unsigned digits = step % combinations;
        std::string key = base;
        for (std::size_t digit = 0; digit < blanks.size(); ++digit)
        {
            key[blanks[digit]] = (digits >> digit) & 1u ? '1' : '0';
        }
        Append(key, first, second, third, fourth);
    }
}

const std::vector<int>& PatternRegistry::Find(const std::string& key) const
{
    // A static empty list lets an unknown key be returned by reference without inserting into the
    // map.
    static const std::vector<int> none;
    const auto found = m_pieces.find(key);
    return found == m_pieces.end() ? none : found->second;
}

void PatternRegistry::Append(const std::string& key, int first, int second, int third, int fourth)
{
    std::vector<int>& pieces = m_pieces[key];
    pieces.push_back(first);
    for (int piece : {second, third, fourth})
    {
        if (piece >= 0)
        {
            pieces.push_back(piece);
        }
    }
}

} // namespace zk
