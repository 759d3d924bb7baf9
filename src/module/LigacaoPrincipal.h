#pragma once

// What other windows do to the main window. Its library depends on theirs,
// so they reach it by name.
namespace principal {

// Hides the main window's product link, which a window closing over the home
// picture must not leave showing.
void EscondeLabel2();

}  // namespace principal
