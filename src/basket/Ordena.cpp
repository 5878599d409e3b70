#include "basket/Ordena.h"

#include <utility>

#include "model/Numeros.h"
#include "session/Session.h"

namespace ternix {

namespace {

// Quicksort on the index array with the middle position's value as pivot; equal values may
// swap places.
class Ordenacao {
 public:
  Ordenacao(const BasketState& b, int funcao, bool ascendente, std::vector<int>& ind)
      : b_(b), funcao_(funcao), asc_(ascendente), ind_(ind) {}

  void Ordena(int primeiro, int ultimo) {
    int i = primeiro, j = ultimo;
    const Extended pivot = Valor((primeiro + ultimo) / 2);
    do {
      while (Antes(Valor(i), pivot)) ++i;
      while (Antes(pivot, Valor(j))) --j;
      if (i <= j) {
        std::swap(ind_[i], ind_[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (primeiro < j) Ordena(primeiro, j);
    if (i < ultimo) Ordena(i, ultimo);
  }

 private:
  Extended Valor(int pos) const { return b_.SolBasket[ind_[pos]].f[funcao_]; }
  bool Antes(Extended a, Extended b) const { return asc_ ? a < b : a > b; }

  const BasketState& b_;
  int funcao_;
  bool asc_;
  std::vector<int>& ind_;
};

}  // namespace

void OrdenaIndices(const Session& s, int funcao, bool Ascendente, std::vector<int>& indices) {
  const int n = s.basket.NumSolBasket;
  indices.assign(n + 1, 0);
  for (int k = 1; k <= n; ++k) indices[k] = k;
  if (funcao < 1 || funcao > s.model.NumFO || n == 0) return;
  Ordenacao(s.basket, funcao, Ascendente, indices).Ordena(1, n);
}

std::string TextoValoresBasket(const Session& s, const std::vector<int>& indices) {
  const Model& m = s.model;
  std::string t = "solution #";
  for (int i = 1; i <= m.NumFO; ++i) t.append("\tF").append(std::to_string(i));
  for (int j = 1; j <= m.NumVars; ++j) t.append("\t").append(m.Variaveis[j].Nome);
  for (std::size_t r = 1; r < indices.size(); ++r) {
    const SolSolutionBasket& e = s.basket.SolBasket[indices[r]];
    t.append("\r\nsolution").append(std::to_string(indices[r]));
    for (int i = 1; i <= m.NumFO; ++i) t.append("\t").append(FormatFileNumber(e.f[i]));
    for (int j = 1; j <= m.NumVars; ++j) t.append("\t").append(FormatFileNumber(e.x[j]));
  }
  return t;
}

bool GravaValoresBasket(Session& s, const std::string& path, const Escritor& escreve) {
  std::vector<int> indices;
  OrdenaIndices(s, s.basket.FuncaoOrdemVal, s.basket.AscendenteOrdemVal, indices);
  std::string erro;
  if (escreve(path, TextoValoresBasket(s, indices), erro)) return true;
  s.port.Error(erro);
  return false;
}

}  // namespace ternix
