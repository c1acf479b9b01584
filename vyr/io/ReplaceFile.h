#pragma once

#include <string>

namespace io
{

// Writes the bytes to a temporary file beside the path ("<path>.tmp"), makes
// sure they reached the disk and renames it over the path, so a crash or a
// full disk never leaves a half-written file. On failure the old file stays
// as it was, no temporary file is left behind, the failure is reported
// (ReportWrite) and the result is false.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Appends the bytes to the file, created when missing, with the header before
// them when the file is empty, and makes sure they reached the disk. On
// failure the file is cut back to its size before, so nothing of them stays
// to run into the next append, the failure is reported (ReportWrite) and the
// result is false.
bool AppendToFile(const std::string& path, const std::string& header, const std::string& bytes);

// Tells the log of a write of the path that failed with the system's error
// number: "Can't save <path>: <reason>". A failure that repeats the one last
// logged for the path, with no successful write (error 0) in between, is not
// logged again, so a read-only folder or a full disk costs one line per file.
void ReportWrite(const std::string& path, int error);

} // namespace io
