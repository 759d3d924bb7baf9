#pragma once

#include <string>

// The state file is read by programs that expect the Windows-1252 code page.
namespace cp1252 {
std::string DeUtf8(const std::string& utf8);
std::string ParaUtf8(const std::string& bytes);
}  // namespace cp1252
