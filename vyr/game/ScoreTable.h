#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/game/ScoreEntry.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

// The best results, at most ten, in descending order of score; among equal
// scores the earlier inserted comes first. A score of 0 is never kept.
//
// The score file, little-endian: an entry count, then per entry the name as
// a length and its bytes, the score and the time (0: the moment of reading).
class ScoreTable
{
public:
    ScoreTable() = default;

    // Places the entry by its score; false when it has score 0 or ranks below
    // a full table. The last entry of a full table drops out.
    bool Insert(const core::ptr<ScoreEntry>& entry);

    // The entry at the index, shared with the table; past the end a new entry
    // with an empty name, score 0 and the current time.
    core::ptr<ScoreEntry> GetEntry(std::uint32_t index) const;

    // The index of the entry the last insertion placed; -1 when it placed
    // none, and after construction and loading.
    std::int32_t GetLastInserted() const { return m_lastInserted; }

    // Replaces the entries by those of the file; a file that cannot be opened
    // leaves the table as it was. A damaged file keeps the entries read before
    // the damage and is logged.
    void Load(const std::string& path);
    // The same from a stream; false when it ends before its entries do.
    bool Read(const core::ptr<io::IStream>& stream);
    // Writes the file safely (see io::ReplaceFile); nothing is reported.
    void Save(const std::string& path) const;

    // Prints a header line and one line per entry, the last inserted one
    // marked with "*", to the standard output.
    void Dump() const;

private:
    std::vector<core::ptr<ScoreEntry>> m_entries;
    std::uint32_t m_maxEntries = 10;
    std::int32_t m_lastInserted = -1;
};

} // namespace game
