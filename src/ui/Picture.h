#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

// A decoded picture. The pixels live in the backend's own image object; the
// program only shares the Picture by reference, it never copies pixels.
class Picture {
 public:
  Picture(std::string path, int width, int height, std::shared_ptr<const void> native, int hotX = 0,
          int hotY = 0)
      : path_(std::move(path)),
        width_(width),
        height_(height),
        native_(std::move(native)),
        hotX_(hotX),
        hotY_(hotY) {}

  const std::string& Path() const { return path_; }
  int Width() const { return width_; }    // pixels
  int Height() const { return height_; }  // pixels
  int HotSpotX() const { return hotX_; }  // cursors only
  int HotSpotY() const { return hotY_; }
  const void* Native() const { return native_.get(); }

 private:
  std::string path_;
  int width_;
  int height_;
  std::shared_ptr<const void> native_;
  int hotX_;
  int hotY_;
};

using PicturePtr = std::shared_ptr<const Picture>;

// What a picture is decoded for: to be shown while a window is open (in the
// form the screen takes), or to be held for the whole run, as the pages are
// (three bytes per pixel where it has no transparency).
enum class PictureUse { Shown, Held };

// Decodes BMP, JPEG, ICO and CUR files. Supplied by the backend.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // Returns nullptr and fills `error` when the file is missing or unreadable.
  virtual PicturePtr Decode(const std::string& path, std::string& error, PictureUse use) = 0;
  PicturePtr Decode(const std::string& path, std::string& error) {
    return Decode(path, error, PictureUse::Shown);
  }
};

void SetPictureDecoder(PictureDecoder* decoder);

// Folder that holds the program's pictures ("<program folder>/assets").
void SetAssetRoot(std::string root);
const std::string& AssetRoot();

// Called once for every picture that cannot be loaded: path and reason.
using PictureFailureHandler = std::function<void(const std::string&, const std::string&)>;
void SetPictureFailureHandler(PictureFailureHandler handler);

// Loads an asset by its path below the asset root. A picture is decoded once
// while anybody holds it; later requests share the same object. A missing or
// broken file is reported through the failure handler and gives nullptr.
PicturePtr LoadPicture(const std::string& relativePath, PictureUse use = PictureUse::Shown);

// How many decodes have run: lets tests and benchmarks see sharing at work.
long PictureDecodeCount();

}  // namespace ui
