/*
 * Loads pictures through a replaceable decoder, with a per-path cache of weak pointers, so a path
 * is decoded again only after every holder has released it. Changing the decoder or the asset root
 * clears the cache, since its entries came from the old setting.
 */
#include "ui/Picture.h"

#include <map>

namespace ui {
namespace {

PictureDecoder* gDecoder = nullptr;
std::string gAssetRoot = "assets";
PictureFailureHandler gFailure;
std::map<std::string, std::weak_ptr<const Picture>> gCache;
long gDecodes = 0;

}  // namespace

void SetPictureDecoder(PictureDecoder* decoder) {
  gDecoder = decoder;
  gCache.clear();
}

void SetAssetRoot(std::string root) {
  gAssetRoot = std::move(root);
  gCache.clear();
}

const std::string& AssetRoot() { return gAssetRoot; }

void SetPictureFailureHandler(PictureFailureHandler handler) { gFailure = std::move(handler); }

PicturePtr LoadPicture(const std::string& relativePath, PictureUse use) {
  const std::string path = gAssetRoot + "/" + relativePath;
  // The key is the full path alone, so a request with another PictureUse shares whatever object is
  // already held. operator[] inserts an empty slot on the first request.
  auto& slot = gCache[path];
  // An expired slot falls through to a fresh decode.
  if (auto shared = slot.lock()) return shared;
  std::string error;
  PicturePtr picture;
  if (gDecoder == nullptr) {
    error = "nenhum decodificador de imagens";
  } else {
    ++gDecodes;
    picture = gDecoder->Decode(path, error, use);
  }
  if (!picture) {
    // A failure leaves no entry behind, so the next request tries to decode again.
    gCache.erase(path);
    if (gFailure) gFailure(path, error);
    return nullptr;
  }
  slot = picture;
  return picture;
}

long PictureDecodeCount() { return gDecodes; }

}  // namespace ui
