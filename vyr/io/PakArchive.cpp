/*
 * Reads and builds the XOR-scrambled resource archive. Read sets the key on the source,
 * ReadDirectory checks the record table through DirectoryReader, and Open hands out ProxyStream
 * windows onto the kept archive stream, placed by EntryStart. Preload can instead copy each entry
 * into buffers owned by m_preloaded. For building, Add and Remove rerun Layout, which measures
 * each loose file to give back-to-back offsets. Write then emits the count, the records and each
 * file's bytes in that same order.
 */
#include "vyr/io/PakArchive.h"

#include "vyr/core/Log.h"
#include "vyr/io/File.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/io/ProxyStream.h"
#include "vyr/io/StreamFunctions.h"

#include <cstring>
#include <iostream>

namespace io
{
namespace
{

const std::uint8_t ArchiveXorByte = 0xA7;

// Smallest directory record: name length, offset and size, with an empty name.
const std::uint32_t MinRecordSize = 12;

// Reads directory fields, checking each against the bytes left in the stream.
class DirectoryReader
{
public:
    // m_left starts as the bytes from the current position to the end, and every field read is
    // subtracted from it.
    explicit DirectoryReader(const core::ptr<IStream>& stream)
        : m_stream(stream), m_left(BytesLeft(stream))
    {
    }

    std::uint32_t Left() const { return m_left; }

    bool ReadInt32(std::int32_t& value)
    {
        // The four bytes are checked first, so a truncated directory fails here.
        if (m_left < 4)
        {
            return false;
        }
        value = io::ReadInt32(m_stream);
        m_left -= 4;
        return true;
    }

    // As ReadString, the name ends at its first zero byte.
    bool ReadName(std::string& name)
    {
        std::int32_t length = 0;
        // A negative length, or one longer than the bytes remaining, fails before any allocation.
        if (!ReadInt32(length) || length < 0 || static_cast<std::uint32_t>(length) > m_left)
        {
            return false;
        }
        name.assign(static_cast<std::size_t>(length), '\0');
        m_stream->Read(name.data(), static_cast<std::uint32_t>(length));
        m_left -= static_cast<std::uint32_t>(length);
        // The full length is consumed even when the name stops early at a zero byte. A length of 8
        // holding "abc" and zeros gives "abc" and uses 8 bytes.
        name.resize(std::strlen(name.c_str()));
        return true;
    }

private:
    const core::ptr<IStream>& m_stream;
    std::uint32_t m_left;
};

std::unique_ptr<IStream> OpenLooseFile(const std::string& name)
{
    return std::make_unique<File>(name, MODE_READ);
}

void Progress(const std::string& line)
{
    // endl flushes, so each progress line appears at once.
    std::cerr << line << std::endl;
}

} // namespace

void PakArchive::Read(const core::ptr<IStream>& source, bool preload)
{
    if (!source || !source->IsOpen())
    {
        return;
    }
    // The key is set before anything is read, so the directory is descrambled too.
    source->SetXor(ArchiveXorByte);
    m_archive = source;
    // The entries of a previously read archive are dropped before the new directory is parsed.
    m_entries.clear();
    if (!ReadDirectory(source))
    {
        core::Log::Instance()->Printf("Error loading pak: %s : damaged directory",
                                      source->Name().c_str());
        // Records that a failed parse had already added are dropped as well, so a damaged archive
        // serves nothing.
        m_entries.clear();
        m_archive.Reset();
        return;
    }
    if (preload)
    {
        Preload();
    }
}

bool PakArchive::ReadDirectory(const core::ptr<IStream>& source)
{
    DirectoryReader reader(source);
    std::int32_t count = 0;
    // Every record takes at least MinRecordSize bytes, so the count is capped by the bytes left.
    // With 40 bytes after the count, at most 3 entries are accepted. The cap also bounds the
    // reserve below.
    if (!reader.ReadInt32(count) || count < 0 ||
        static_cast<std::uint32_t>(count) > reader.Left() / MinRecordSize)
    {
        return false;
    }
    m_entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
    {
        Entry entry;
        if (!reader.ReadName(entry.name) || !reader.ReadInt32(entry.offset) ||
            !reader.ReadInt32(entry.size) || entry.offset < 0 || entry.size < 0)
        {
            return false;
        }
        m_entries.push_back(std::move(entry));
    }
    // The data area starts right after the last record, and entry offsets count from there.
    m_dataStart = static_cast<std::int32_t>(source->Tell());
    const std::int64_t dataSize = reader.Left();
    for (const Entry& entry : m_entries)
    {
        // The sum is taken in 64 bits, so a large offset plus size cannot overflow. With 100 data
        // bytes, offset 90 and size 20 fails.
        if (std::int64_t{entry.offset} + entry.size > dataSize)
        {
            return false;
        }
    }
    return true;
}

std::uint32_t PakArchive::EntryStart(const Entry& entry) const
{
    // With a data start of 50 and an offset of 30, the entry begins at byte 80 of the archive.
    return static_cast<std::uint32_t>(m_dataStart) + static_cast<std::uint32_t>(entry.offset);
}

void PakArchive::Preload()
{
    for (Entry& entry : m_entries)
    {
        const auto size = static_cast<std::uint32_t>(entry.size);
        // MemoryStream only borrows its bytes, so the buffer is kept in m_preloaded, which the
        // archive owns.
        auto& bytes = m_preloaded.emplace_back(std::make_unique<std::uint8_t[]>(size));
        m_archive->Seek(EntryStart(entry));
        m_archive->Read(bytes.get(), size);
        auto* memory = new MemoryStream(bytes.get(), size);
        memory->SetName(entry.name);
        entry.stream = core::ptr<IStream>(memory);
    }
}

core::ptr<IStream> PakArchive::Open(const std::string& name)
{
    if (!m_archive)
    {
        return {};
    }
    for (const Entry& entry : m_entries)
    {
        if (entry.name == name)
        {
            core::ptr<IStream> window(new ProxyStream(
                m_archive, EntryStart(entry), static_cast<std::uint32_t>(entry.size), entry.name));
            // Every window shares the archive stream, so this moves the shared position to the
            // entry's first byte.
            window->Seek(0);
            return window;
        }
    }
    return {};
}

void PakArchive::Add(const std::string& name)
{
    // New entries go last; Layout then fills in their size and offset.
    m_entries.push_back(Entry{name, 0, 0, {}});
    Layout();
}

void PakArchive::Remove(const std::string& name)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
    {
        if (entry->name == name)
        {
            // Only the first entry with that name is removed, and the offsets of the entries after
            // it are recomputed.
            m_entries.erase(entry);
            Layout();
            return;
        }
    }
}

void PakArchive::Clear()
{
    m_entries.clear();
}

std::vector<PakArchive::Entry> PakArchive::Entries() const
{
    std::vector<Entry> entries;
    entries.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
    {
        entries.push_back(Entry{entry.name, 0, entry.size, {}});
    }
    return entries;
}

void PakArchive::Layout()
{
    // Offsets are assigned back to back in table order: sizes 10, 20 and 5 get offsets 0, 10 and
    // 30.
    std::int32_t offset = 0;
    for (Entry& entry : m_entries)
    {
        if (!entry.stream)
        {
            entry.stream = core::ptr<IStream>(OpenLooseFile(entry.name).release());
        }
        // A loose file that could not be opened measures 0 bytes, because File::Size reports 0
        // without a handle.
        entry.size = static_cast<std::int32_t>(entry.stream->Size());
        entry.offset = offset;
        offset += entry.size;
        // The file is closed again once measured, so building does not keep every entry open.
        entry.stream.Reset();
    }
}

void PakArchive::Write(const core::ptr<IStream>& destination)
{
    Progress("writing pak");
    if (!destination || !destination->IsOpen())
    {
        Progress("dst is not opened");
        return;
    }
    // The header and the data both pass through the same XOR that Read sets on its source.
    destination->SetXor(ArchiveXorByte);
    WriteInt32(destination, static_cast<std::int32_t>(m_entries.size()));
    Progress("wrote size " + std::to_string(m_entries.size()));
    for (const Entry& entry : m_entries)
    {
        WriteString(destination, entry.name);
        // These offsets and sizes come from the last Layout, and the data below is written in the
        // same table order.
        WriteInt32(destination, entry.offset);
        WriteInt32(destination, entry.size);
    }
    Progress("header ");
    for (Entry& entry : m_entries)
    {
        if (!entry.stream)
        {
            entry.stream = core::ptr<IStream>(OpenLooseFile(entry.name).release());
        }
        Progress("writing item " + entry.name);
        const std::uint32_t size = entry.stream->Size();
        Progress("size " + std::to_string(size));
        // The whole entry is read into one buffer of its measured size and written in a single
        // call.
        std::vector<std::uint8_t> bytes(size);
        entry.stream->Read(bytes.data(), size);
        Progress("reading src done");
        destination->Write(bytes.data(), size);
        Progress("writing to pak done");
        Progress("done");
        entry.stream.Reset();
    }
}

} // namespace io
