// The basket store and its main-window commands (Keep, Delete, automatic keeping).
#pragma once

#include "model/Declaracoes.h"

namespace ternix {

struct Session;

// Smallest index 1..NumSolBasket whose objective vector equals f within 1e-9; 0 when none.
int ProcuraSolBasket(const Session& s, const vectorObj& f);

// Keeps (f, x, cor) unless an equal objective vector is kept already. Integral problems keep
// the values rounded to the nearest integer.
void GuardaSolBasket(Session& s, const vectorObj& f, const vectorX& x, TColor cor, bool& Nova,
                     int& Indice, bool& SemMemoria);

// Removes entry k (NumFO < k <= NumSolBasket); later indices fall by one. False when k is
// protected or absent.
bool ApagaSolBasket(Session& s, int k);

}  // namespace ternix
