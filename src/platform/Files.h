#pragma once

#include <string>

namespace platform {

// Plain file operations of the real and the fake platform, by the path's own
// bytes. On failure `error` says why, in Portuguese (platform/Reasons.h).

// Writes the whole file. Refuses a link or anything but a plain file in its
// place, and a file of several names; on failure removes the file only when
// it made it.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

// Reads a plain file whole; anything else (a folder, a FIFO, a device) is
// refused without waiting on it.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Removes a plain file, never a link, a folder or anything else.
bool RemovePlainFile(const std::string& path, std::string& error);

}  // namespace platform
