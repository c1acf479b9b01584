/*
 * Keeps a bounded list of score entries ordered by score and moves it to and from a byte stream.
 * Read clears the list and passes each decoded entry through Insert, so a file's order, its zero
 * scores and its surplus entries are handled exactly like live insertions. Save encodes the whole
 * list into a memory buffer first and hands it to io::ReplaceFile in one piece. Insert sets
 * m_lastInserted and Read clears it again, so Dump marks only an entry placed by a live insertion.
 */
#include "vyr/game/ScoreTable.h"

#include "vyr/core/Log.h"
#include "vyr/io/BufferStream.h"
#include "vyr/io/File.h"
#include "vyr/io/ReplaceFile.h"
#include "vyr/io/StreamFunctions.h"

#include <algorithm>
#include <iostream>

namespace game
{
namespace
{

// Reads one stored entry; false when the stream ends before it does.
bool ReadEntry(const core::ptr<io::IStream>& stream, core::ptr<ScoreEntry>& entry)
{
    std::string name;
    std::int32_t score = 0;
    std::int32_t time = 0;
    if (!io::ReadString(stream, name) || !io::ReadInt32(stream, score) ||
        !io::ReadInt32(stream, time))
    {
        return false;
    }
    entry = core::ptr<ScoreEntry>(new ScoreEntry(name, static_cast<std::uint32_t>(score), time));
    return true;
}

} // namespace

bool ScoreTable::Insert(const core::ptr<ScoreEntry>& entry)
{
    m_lastInserted = -1;
    if (entry->GetScore() == 0)
    {
        return false;
    }
    // Finds the first held entry with a strictly lower score, so a new entry goes after all equal
    // ones; for example, inserting 50 into 80, 50, 50, 20 gives position 3.
    const auto position = std::find_if(m_entries.begin(), m_entries.end(),
                                       [&](const core::ptr<ScoreEntry>& held)
                                       { return held->GetScore() < entry->GetScore(); });
    // An entry ranking below every held one is refused only when the table is full; otherwise it
    // is appended.
    if (position == m_entries.end() && m_entries.size() >= m_maxEntries)
    {
        return false;
    }
    m_lastInserted = static_cast<std::int32_t>(position - m_entries.begin());
    m_entries.insert(position, entry);
    // Inserting into a full table leaves one entry too many, and the last one is dropped. The new
    // entry is never the one dropped, because a full table only reaches this point when the
    // position lies before the end.
    if (m_entries.size() > m_maxEntries)
    {
        m_entries.pop_back();
    }
    return true;
}

core::ptr<ScoreEntry> ScoreTable::GetEntry(std::uint32_t index) const
{
    return index < m_entries.size() ? m_entries[index]
                                    : core::ptr<ScoreEntry>(new ScoreEntry("", 0, 0));
}

void ScoreTable::Load(const std::string& path)
{
    const core::ptr<io::IStream> file(new io::File(path, io::MODE_READ));
    if (file->IsOpen() && !Read(file))
    {
        core::Log::Instance()->Printf("Damaged score file: %s", path.c_str());
    }
}

bool ScoreTable::Read(const core::ptr<io::IStream>& stream)
{
    m_entries.clear();
    m_lastInserted = -1;
    std::int32_t count = 0;
    // A missing or negative count marks the stream as damaged before any entry is read, and the
    // loop below then does not run.
    bool whole = io::ReadInt32(stream, count) && count >= 0;
    for (std::int32_t i = 0; whole && i < count; ++i)
    {
        core::ptr<ScoreEntry> entry;
        whole = ReadEntry(stream, entry);
        if (whole)
        {
            // Inserting one by one re-sorts the entries and drops zero scores and any entries past
            // the maximum.
            Insert(entry);
        }
    }
    // Cleared again because each Insert above set it.
    m_lastInserted = -1;
    return whole;
}

void ScoreTable::Save(const std::string& path) const
{
    const core::ptr<io::BufferStream> bytes(new io::BufferStream());
    io::WriteInt32(bytes, static_cast<std::int32_t>(m_entries.size()));
    for (const core::ptr<ScoreEntry>& entry : m_entries)
    {
        io::WriteString(bytes, entry->GetName());
        io::WriteInt32(bytes, static_cast<std::int32_t>(entry->GetScore()));
        io::WriteInt32(bytes, entry->GetTime());
    }
    io::ReplaceFile(path, bytes->Bytes());
}

void ScoreTable::Dump() const
{
    std::cout << "Player\tScore" << std::endl;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const bool marked = static_cast<std::int32_t>(i) == m_lastInserted;
        std::cout << (marked ? "*" : "") << m_entries[i]->GetName() << "\t"
                  << m_entries[i]->GetScore() << std::endl;
    }
}

} // namespace game
