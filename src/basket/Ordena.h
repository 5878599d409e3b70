// Display order of the basket and its values saved as a tab-separated text.
#pragma once

#include <string>
#include <vector>

#include "basket/EscritaFicheiro.h"

namespace ternix {

struct Session;

// indices becomes 1..NumSolBasket at entries 1..NumSolBasket (entry 0 unused); for
// funcao = k > 0 sorted by objective k, ascending or descending. funcao = 0 keeps the basket
// order whatever Ascendente says.
void OrdenaIndices(const Session& s, int funcao, bool Ascendente, std::vector<int>& indices);

// The values view's text: a header line, then one line per solution in the given order.
std::string TextoValoresBasket(const Session& s, const std::vector<int>& indices);

// Saves the values in the view's current order; a failure is shown through the port and
// leaves any previous file as it was.
bool GravaValoresBasket(Session& s, const std::string& path,
                        const Escritor& escreve = EscreveFicheiroAtomico);

}  // namespace ternix
