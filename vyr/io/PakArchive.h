#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace io
{

// The scrambled resource archive: every byte is XOR-ed with one fixed byte.
// Descrambled, it holds an entry count, one record per entry (name, offset
// from the start of the data area, size) and then the data area. Entries are
// served as read-only windows onto the one open archive stream, which they
// share: read an entry whole before opening the next one.
class PakArchive
{
public:
    struct Entry
    {
        std::string name;
        std::int32_t offset = 0;
        std::int32_t size = 0;
        // Held only after a preload, or while the entry is copied.
        core::ptr<IStream> stream;
    };

    PakArchive() = default;

    // Reads the directory of an archive and keeps the stream. A damaged
    // directory (counts, names, offsets or sizes that do not fit the stream)
    // is logged as "Error loading pak: " with the name and leaves the archive
    // empty. With preload, every entry's bytes are also read into memory.
    void Read(const core::ptr<IStream>& source, bool preload);

    // A window onto the first entry of exactly that name, positioned at its
    // start; an empty pointer when there is none.
    core::ptr<IStream> Open(const std::string& name);

    // Building archives: entries are loose files named like the resources.
    void Add(const std::string& name);
    void Remove(const std::string& name);
    void Clear();

    // The entries' names and sizes, in table order.
    std::vector<Entry> Entries() const;

    // Writes a complete archive, reporting progress on standard error.
    void Write(const core::ptr<IStream>& destination);

private:
    bool ReadDirectory(const core::ptr<IStream>& source);
    void Preload();
    std::uint32_t EntryStart(const Entry& entry) const;
    void Layout();

    std::vector<Entry> m_entries;
    core::ptr<IStream> m_archive;
    std::int32_t m_dataStart = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_preloaded;
};

} // namespace io
