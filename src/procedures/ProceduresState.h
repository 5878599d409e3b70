// State of the pay-off tables, the weighted sums, the bounds on the criteria and the
// reference-point procedure's preparation. Every default is the state right after a problem
// is installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Declaracoes.h"

namespace ternix {

// The procedure whose results are on show; the Procedures menu's check marks mirror it.
enum class Procedimento : std::uint8_t { Nenhum, PontoRef, Pesos };

// One row of the mixed-integer pay-off table: the individual optimum of one objective and the
// basket index where it was kept.
struct LinhaPayOff {
  vectorObj f{};
  int indice = 0;
  // Leaves its search set aside (lp_solve could not solve them soundly) bound a better value by
  // gap: the row is not proven optimal (0 when it is).
  Extended gap = 0;
};

namespace detail {
constexpr Arr1<vectorObj, MaxFO> TabelaMarca() {
  Arr1<vectorObj, MaxFO> t{};
  for (auto& r : t) r = VectorMarca();
  return t;
}
constexpr Arr1<LinhaPayOff, MaxFO> PayOffMarca() {
  Arr1<LinhaPayOff, MaxFO> t{};
  for (auto& r : t) r.f = VectorMarca();
  return t;
}
}  // namespace detail

struct ProceduresState {
  // Pay-off tables: row k is the objective vector of an optimum of objective k. ValorMarca
  // marks an entry not computed.
  Arr1<LinhaPayOff, MaxFO> PayOff = detail::PayOffMarca();
  Arr1<vectorObj, MaxFO> PayOffRelax = detail::TabelaMarca();
  bool PayOffCalculado = false;
  bool PayOffRelaxCalculado = false;

  // Ideal and nadir points of the last pay-off table (each objective in its own sense).
  vectorObj SolIdeal{};
  vectorObj SolNadir{};

  // Bounds on the criteria: a maximized objective i must reach f_i >= LimiteFO[i], a minimized
  // one f_i <= LimiteFO[i], while FOLimitada[i]; HaLimites when any objective is bounded.
  Arr1<bool, MaxFO> FOLimitada{};
  vectorObj LimiteFO{};
  bool HaLimites = false;

  // Weights of the weighted sums (non-negative, sum 1 after an accepted entry) and the texts
  // of the weights grid, which stay between uses of the dialog.
  vectorObj Pesos{};
  // The last weighted program had no optimum because it is unbounded (not infeasible).
  bool SomaPesadaIlimitada = false;
  std::vector<std::string> TextosPesos;

  // The reference-point procedure was prepared once for this problem: the reference-point
  // space question is not asked again.
  bool ProcedimentoPRPreparado = false;
  // Reference point last picked in the reference-point space view (ValorMarca in entry 1:
  // none); the reference-point dialog proposes it.
  vectorObj PRSeleccionado = VectorMarca();

  Procedimento ProcedimentoActivo = Procedimento::Nenhum;
};

}  // namespace ternix
