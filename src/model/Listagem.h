// The readable algebraic listing of a problem (.txt), for people only: never read back.
#pragma once

#include <string>

#include "model/Declaracoes.h"
#include "model/EscritaAtomica.h"

namespace ternix {

// The listing text (CR LF line ends).
std::string TextoListagem(const Model& m);
// Writes the listing, creating or replacing the file.
WriteResult ListaProblema(const std::string& path, const Model& m);

}  // namespace ternix
