#pragma once

#include <memory>
#include <string>

#include "ui/Form.h"

namespace pages {

// A window that is never shown and only holds one picture. It is created and
// loaded the first time its picture is asked for and stays loaded to the end.
class PageHolder : public ui::Form {
 public:
  // `asset` is the picture's path below the asset root.
  PageHolder(std::string name, std::string asset);

  // Loads the holder (once) and gives its picture object itself.
  ui::PicturePtr Picture();

  void Initialize() override;

 protected:
  void CreateControls() override;
  void DestroyControls() override;

 private:
  std::string asset_;
  ui::PicturePtr picture_;
};

// The holder of `name` ("Clima01", "MedContDoenca05", "FundoPrincipal"),
// created on first use. Unknown names give nullptr.
PageHolder* Holder(const std::string& name);
// Its picture, loading the holder on first use.
ui::PicturePtr HolderPicture(const std::string& name);
// Drops every holder (tests start each case from a fresh program).
void ResetHolders();
// How many holders exist now.
int HolderCount();

}  // namespace pages
