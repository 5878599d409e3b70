// Properties every input must keep through the network data reader; shared by its fuzz target
// and the replay of its corpus in the test suite. Returns what went wrong, or "" when fine.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "model/Rede.h"

namespace ternix::fuzz {

inline std::string CheckAcceptedNetwork(const RedeState& r, int numVars) {
  if (r.NumNos < 1 || r.NumNos > MaxNosRede) return "a node count outside 1..60";
  if (r.NumArcos < 0 || 2 * r.NumArcos > numVars) return "more arcs than flow variables";
  if (static_cast<int>(r.Nos.size()) != r.NumNos + 1) return "node table of another size";
  if (static_cast<int>(r.Arcos.size()) != r.NumArcos + 1) return "arc table of another size";
  for (int i = 1; i <= r.NumNos; ++i)
    if (r.Nos[i].tipoNo < NoFAC || r.Nos[i].tipoNo > NoWASTE) return "a node of no kind";
  for (int b = 1; b <= r.NumArcos; ++b) {
    const ArcoRede& a = r.Arcos[b];
    if (ProcuraNo(r, a.tipoOrigem, a.numOrigem).indice == 0 ||
        ProcuraNo(r, a.tipoDestino, a.numDestino).indice == 0)
      return "an arc to a node that is not there";
  }
  // Every opening read for a facility lies inside the solution vector.
  if (2 * r.NumArcos + r.NumNos > MaxVarsFolgas) return "an opening beyond the solution";
  return {};
}

inline std::string CheckSizedNetwork(RedeState r) {
  calculaDimensoesRede(r);
  if (r.LarguraRede < 94 || r.AlturaRede < 44) return "a drawing area smaller than one node";
  const long long w = r.LarguraRede + 200LL, h = r.AlturaRede + 100LL;
  if (w > MaxLadoImagemRede || h > MaxLadoImagemRede || w * h > MaxPixeisImagemRede)
    return "a picture beyond the limits";
  for (int i = 1; i <= r.NumNos; ++i) {
    const int px = 4 * r.Nos[i].posX + 20, py = r.AlturaRede - 20 - 4 * r.Nos[i].posY;
    if (r.Nos[i].posX < 1 || r.Nos[i].posY < 1 || px > r.LarguraRede - 70 || py < 20)
      return "a node outside the drawing area";
  }
  return {};
}

inline std::string CheckNetworkInputFor(std::string_view data, int numVars, int numFO) {
  RedeState r;
  r.NumNos = -7;  // a refused file must leave this as it was
  std::istringstream in{std::string(data)};
  if (!LeDadosRede(in, numVars, numFO, r))
    return r.NumNos == -7 && !r.RedeCarregada ? "" : "a refused file changed the network";
  if (!r.RedeCarregada) return "accepted but not marked loaded";
  for (int k = 1; k <= numFO; ++k)
    if (r.NomesFO[k].find_first_of("\r\n") != std::string::npos) return "a name with a line end";
  std::string fault = CheckAcceptedNetwork(r, numVars);
  return fault.empty() ? CheckSizedNetwork(r) : fault;
}

inline std::string CheckNetworkInput(std::string_view data) {
  std::string fault = CheckNetworkInputFor(data, MaxVars, MaxFO);
  return fault.empty() ? CheckNetworkInputFor(data, 7, 2) : fault;
}

}  // namespace ternix::fuzz
