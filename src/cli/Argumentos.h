// The value lists of ternix-cli's --ref, --weights and --bounds, parsed apart from the command
// line library so that every text a person may type can be checked on its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/Declaracoes.h"

namespace ternix::cli {

// "a,b,c" into its items; an empty text has none, a trailing comma adds no empty item.
std::vector<std::string> Separa(const std::string& text);

// Exactly one value per objective; otherwise erro tells how many were expected.
bool ValoresPorObjectivo(const std::string& nome, const std::vector<std::string>& valores,
                         int numFO, std::string& erro);

// "k=value,..." into (objective k, bound); false with erro set on the first item that is not
// k=value with 1 <= k <= numFO and a number as value.
bool LeLimites(const std::string& text, int numFO, std::vector<std::pair<int, Extended>>& out,
               std::string& erro);

}  // namespace ternix::cli
