#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Colours as 0x00BBGGRR. Values with the high bit set name system colours.
using Color = std::uint32_t;

inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kSysWindowBackground = 0x80000005;
inline constexpr Color kSysWindowText = 0x80000008;
inline constexpr Color kSysButtonFace = 0x8000000F;

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Right, Center };
enum class BackStyle { Transparent, Opaque };
enum class BorderStyle { None, FixedSingle };

// Geometry in twips, relative to the control's container.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

struct MouseArgs {
  int button = 0;
  int shift = 0;
  double x = 0;  // twips, relative to the control
  double y = 0;
};

enum class ShowMode { Modeless, Modal };
enum class MessageIcon { Information, Exclamation };

// The old toolkit's pointer codes that the program uses.
enum class PointerKind { Default = 0, Arrow = 1, Hourglass = 11, Custom = 99 };

}  // namespace ui
