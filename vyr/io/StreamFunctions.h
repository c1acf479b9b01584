#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <string>

// The binary conventions of every binary file: little-endian 32-bit integers
// and IEEE singles, single bytes, and texts stored as a 32-bit byte count
// followed by the bytes, without terminator.
namespace io
{

// Readers do not test IsOpen. Missing bytes at the end of the stream read as
// zero.
std::int32_t ReadInt32(const core::ptr<IStream>& stream);
float ReadFloat(const core::ptr<IStream>& stream);
std::int8_t ReadByte(const core::ptr<IStream>& stream);

// The text ends at the first zero byte among the counted ones. A negative
// count, or one larger than what is left of the stream, marks a damaged file:
// the result is empty and the stream is left at its end.
std::string ReadString(const core::ptr<IStream>& stream);

// Checked forms for files that may be damaged: false when the stream holds
// fewer bytes than the value needs, or, for a text, when its count is
// negative or larger than what is left. After a false the stream is at its
// end and the value is empty.
bool ReadInt32(const core::ptr<IStream>& stream, std::int32_t& value);
bool ReadString(const core::ptr<IStream>& stream, std::string& text);

// Writers write nothing to a stream that is not open.
void WriteInt32(const core::ptr<IStream>& stream, std::int32_t value);
void WriteFloat(const core::ptr<IStream>& stream, float value);
void WriteString(const core::ptr<IStream>& stream, const std::string& text);

// The rest of a text file: its bytes from the position to the end, as text
// ending at the first zero byte, if any.
std::string ReadText(const core::ptr<IStream>& stream);

// Bytes between the position and the end; what a reader checks the counts
// it reads against.
std::uint32_t BytesLeft(const core::ptr<IStream>& stream);

} // namespace io
