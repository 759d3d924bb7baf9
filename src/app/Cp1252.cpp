/*
 * Converts text between UTF-8 and the single-byte Windows-1252 code page. Bytes below 0x80 and
 * from 0xA0 to 0xFF stand for the code point of the same value, and kAltos maps the 32 bytes in
 * between. DeUtf8 and ParaUtf8 each walk their input once by that rule.
 */
#include "app/Cp1252.h"

#include <array>
#include <cstdint>

namespace cp1252 {
namespace {
// Code points of bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One to three bytes suffice, since every code point passed in is a single byte or a kAltos entry,
// all below 0x10000.
void Utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::string DeUtf8(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    size_t len = 1;
    // Example: bytes C3 A9 give cp 0x03, then (0x03 << 6) | 0x29 = 0xE9, written as the byte 0xE9.
    // A sequence cut short at the end is decoded from the bytes left.
    if (b >= 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      len = 2;
    }
    for (size_t k = 1; k < len && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    // A code point with no kAltos entry, including 0x80 to 0x9F, becomes '?'.
    char byte = '?';
    for (size_t k = 0; k < kAltos.size(); ++k) {
      if (kAltos[k] == cp) byte = static_cast<char>(0x80 + k);
    }
    out += byte;
  }
  return out;
}

std::string ParaUtf8(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0) {
      // A byte whose entry is 0 comes out as '?'.
      Utf8(out, kAltos[b - 0x80] != 0 ? kAltos[b - 0x80] : U'?');
    } else {
      Utf8(out, b);
    }
  }
  return out;
}

}  // namespace cp1252
