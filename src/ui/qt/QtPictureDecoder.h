#pragma once

#include <string>

#include "ui/Picture.h"

class QImage;

namespace ui::qt {

// Decodes pictures with Qt's image readers: BMP, JPEG, ICO and CUR, told
// apart by their content. Works without a QGuiApplication, so the headless
// tests can load the real assets.
//
// The native object of every Picture made here is a std::shared_ptr<const
// QImage>: backends read it through ImageOf (or cast Native() to const QImage*).
class QtPictureDecoder final : public ui::PictureDecoder {
 public:
  using ui::PictureDecoder::Decode;
  ui::PicturePtr Decode(const std::string& path, std::string& error, ui::PictureUse use) override;
};

// The pixels of a picture made by QtPictureDecoder.
const QImage& ImageOf(const ui::Picture& picture);

// Error texts shown to the user next to the file name.
inline constexpr const char* kFileBroken = "formato inválido ou arquivo danificado";

}  // namespace ui::qt
