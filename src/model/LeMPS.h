// Import of fixed-column MPS files (ROWS, COLUMNS with integer markers, RHS, BOUNDS). Every
// N row becomes a minimized objective.
#pragma once

#include <istream>
#include <string>

#include "model/Declaracoes.h"

namespace ternix {

inline constexpr const char* kErroConversao = "Error in converting the problem";

struct MpsResult {
  bool DentroLimites = true;  // false: more rows, objectives or columns than the model holds
  bool Convertido = true;     // false: a part of the format that is not supported
  int line = 0;               // line of the entry that stopped the import
  // Its own error box, when the import stopped on an entry: a value that does not convert, a
  // row or column name that is not declared, a file that cannot be opened.
  std::string message;
  bool ok() const { return DentroLimites && Convertido && message.empty(); }
};

// Imports into m, which the caller has reset with ValoresPorOmissao; read into a scratch model,
// as a refused file leaves part of it in m.
MpsResult LeMPS(const std::string& path, Model& m);
MpsResult LeMPS(std::istream& in, Model& m);

}  // namespace ternix
