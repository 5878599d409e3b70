#include "cli/Argumentos.h"

#include <sstream>

#include "model/Numeros.h"

namespace ternix::cli {

std::vector<std::string> Separa(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

bool ValoresPorObjectivo(const std::string& nome, const std::vector<std::string>& valores,
                         int numFO, std::string& erro) {
  if (static_cast<int>(valores.size()) == numFO) return true;
  erro = nome + ": " + std::to_string(numFO) + " values expected, one per objective";
  return false;
}

bool LeLimites(const std::string& text, int numFO, std::vector<std::pair<int, Extended>>& out,
               std::string& erro) {
  for (const std::string& item : Separa(text)) {
    const auto eq = item.find('=');
    int k = 0;
    Extended v = 0;
    if (eq == std::string::npos || !ParseInteger(item.substr(0, eq), k) ||
        !ParseExtended(item.substr(eq + 1), v) || k < 1 || k > numFO) {
      erro = "--bounds: \"" + item + "\" is not k=value with k in 1.." + std::to_string(numFO);
      return false;
    }
    out.emplace_back(k, v);
  }
  return true;
}

}  // namespace ternix::cli
