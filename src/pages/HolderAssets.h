#pragma once

#include <string>

namespace pages {

// Path below the asset root of a holder's picture ("Clima01/Picture.jpg"),
// empty for an unknown holder.
std::string AssetOfHolder(const std::string& holder);

}  // namespace pages
