#include "pages/PageHolder.h"

#include <map>

#include "pages/HolderAssets.h"

namespace pages {
namespace {
std::map<std::string, std::unique_ptr<PageHolder>> gHolders;
}

PageHolder::PageHolder(std::string name, std::string asset)
    : ui::Form(std::move(name), {0, 0, 7800, 7200}), asset_(std::move(asset)) {}

void PageHolder::Initialize() {
  // Asks for its own unloading; it is not loaded yet, so nothing happens.
  Unload();
}

// Pages stay in memory to the end: held at three bytes per pixel.
void PageHolder::CreateControls() { picture_ = ui::LoadPicture(asset_, ui::PictureUse::Held); }

void PageHolder::DestroyControls() {
  ForgetControls();
  picture_.reset();
}

ui::PicturePtr PageHolder::Picture() {
  if (!IsLoaded()) Load();
  return picture_;
}

PageHolder* Holder(const std::string& name) {
  auto it = gHolders.find(name);
  if (it != gHolders.end()) return it->second.get();
  const std::string asset = AssetOfHolder(name);
  if (asset.empty()) return nullptr;
  auto holder = std::make_unique<PageHolder>(name, asset);
  PageHolder* raw = holder.get();
  gHolders.emplace(name, std::move(holder));
  return raw;
}

ui::PicturePtr HolderPicture(const std::string& name) {
  PageHolder* holder = Holder(name);
  return holder != nullptr ? holder->Picture() : nullptr;
}

void ResetHolders() { gHolders.clear(); }

int HolderCount() { return static_cast<int>(gHolders.size()); }

}  // namespace pages
