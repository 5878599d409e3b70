#include "basket/Basket.h"

#include <cmath>
#include <new>

#include "session/Session.h"

namespace ternix {

namespace {

constexpr Extended TolMesmaSol = 1e-9L;

// Integral problems keep integral values: solver noise must not make two copies of a point.
void ArredondaSeInteiro(const Model& m, vectorObj& f, vectorX& x) {
  if (!m.ProblemaInteiro && !m.ContinuasInteiras) return;
  for (int j = 1; j <= m.NumVars; ++j) x[j] = std::nearbyint(x[j]);
  for (int i = 1; i <= m.NumFO; ++i) f[i] = std::nearbyint(f[i]);
}

bool MesmoF(const Model& m, const vectorObj& a, const vectorObj& b) {
  for (int j = 1; j <= m.NumFO; ++j)
    if (std::fabs(a[j] - b[j]) > TolMesmaSol) return false;
  return true;
}

// Only the meaningful positions are kept; slacks and unused objectives hold 0.
SolSolutionBasket Entrada(const Model& m, const vectorObj& f, const vectorX& x, TColor cor) {
  SolSolutionBasket e;
  for (int i = 1; i <= m.NumFO; ++i) e.f[i] = f[i];
  for (int j = 1; j <= m.NumVars; ++j) e.x[j] = x[j];
  e.cor = cor;
  return e;
}

}  // namespace

int ProcuraSolBasket(const Session& s, const vectorObj& f) {
  const BasketState& b = s.basket;
  for (int k = 1; k <= b.NumSolBasket; ++k)
    if (MesmoF(s.model, f, b.SolBasket[k].f)) return k;
  return 0;
}

void GuardaSolBasket(Session& s, const vectorObj& f, const vectorX& x, TColor cor, bool& Nova,
                     int& Indice, bool& SemMemoria) {
  vectorObj fc = f;
  vectorX xc = x;
  ArredondaSeInteiro(s.model, fc, xc);
  BasketState& b = s.basket;
  if (b.NumSolBasket == 0) s.port.BasketNotEmpty();
  SemMemoria = false;
  Nova = false;
  Indice = ProcuraSolBasket(s, fc);
  if (Indice > 0) return;
  Nova = true;
  s.port.BasketSolutionKept();
  try {
    b.SolBasket.push_back(Entrada(s.model, fc, xc, cor));
  } catch (const std::bad_alloc&) {
    s.port.Information("No more memory to save solutions!");
    SemMemoria = true;
    Indice = 0;
    return;
  }
  b.NumSolBasket = static_cast<int>(b.SolBasket.size()) - 1;
  Indice = b.NumSolBasket;
  s.port.RefreshBasketViews();
}

bool ApagaSolBasket(Session& s, int k) {
  BasketState& b = s.basket;
  if (k <= s.model.NumFO || k > b.NumSolBasket) return false;
  b.SolBasket.erase(b.SolBasket.begin() + k);
  --b.NumSolBasket;
  return true;
}

}  // namespace ternix
