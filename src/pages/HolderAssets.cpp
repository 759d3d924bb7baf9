/*
 * Maps a holder name to the path of its picture below the asset root. A name counts only if it is
 * a known topic prefix followed by two digits that fall within that topic's page count, and the
 * kJpeg list decides between a JPEG and a bitmap file. FundoPrincipal is the one name outside that
 * scheme.
 */
#include "pages/HolderAssets.h"

#include <array>
#include <string_view>

namespace pages {
namespace {

// Holders whose picture is a JPEG image; every other one is a bitmap.
constexpr std::array<std::string_view, 19> kJpeg = {
    "Clima01",   "Clima02",   "Clima03",   "Clima04",     "Fenologia01",
    "Tipo01",    "Tipo02",    "Tipo03",    "Populacao03", "Nutricao02",
    "Pragas01",  "Pragas02",  "Pragas03",  "Pragas05",    "Pragas06",
    "Pragas07",  "Pragas08",  "Pragas09",  "Doencas13"};

struct Topic {
  std::string_view prefix;
  int pages;
};

// For Autores only page 02 is accepted, not 01.
constexpr std::array<Topic, 13> kTopics = {{{"Clima", 4},
                                            {"Fenologia", 11},
                                            {"Tipo", 3},
                                            {"Populacao", 3},
                                            {"Nutricao", 3},
                                            {"Calagem", 1},
                                            {"Irrigacao", 3},
                                            {"Quimigacao", 2},
                                            {"Daninhas", 12},
                                            {"Pragas", 9},
                                            {"Doencas", 13},
                                            {"MedContDoenca", 12},
                                            {"Autores", 2}}};

bool IsPageHolder(const std::string& holder) {
  for (const Topic& t : kTopics) {
    // "Clima03" passes this length test with 5 + 2 characters, the digits "03" give n = 3, and 3
    // lies within Clima's 4 pages.
    if (holder.size() != t.prefix.size() + 2) continue;
    if (holder.compare(0, t.prefix.size(), t.prefix) != 0) continue;
    const std::string digits = holder.substr(t.prefix.size());
    // A name that matches the prefix but has a non-digit here ends the search with false at once.
    if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return false;
    const int n = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (t.prefix == "Autores") return n == 2;
    return n >= 1 && n <= t.pages;
  }
  return false;
}

}  // namespace

std::string AssetOfHolder(const std::string& holder) {
  if (holder == "FundoPrincipal") return "FundoPrincipal/Imagem.bmp";
  if (!IsPageHolder(holder)) return {};
  for (std::string_view j : kJpeg) {
    if (j == holder) return holder + "/Picture.jpg";
  }
  return holder + "/Picture.bmp";
}

}  // namespace pages
