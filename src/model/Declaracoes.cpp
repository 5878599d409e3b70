/*
 * Sets a Model to the defaults of an empty problem, deletes constraints from it and derives its
 * integrality flags from its data. Model's constructor runs the defaults, so a new record is
 * consistent before anything is loaded. Deleting a constraint leaves the flags as they were; they
 * follow the data only once CalculaFlagsDerivados runs again.
 */
#include "model/Declaracoes.h"

#include <cmath>

namespace ternix {

std::string NomePorOmissao(int j) {
  std::string name = "X";
  name.append(std::to_string(j));
  return name.substr(0, MaxNome);
}

void ValoresPorOmissao(Model& m) {
  m.FicheiroProblema = "Untitled";
  m.CoefRestr.Zero();
  for (auto& row : m.CoefFO) row.fill(0);
  for (int i = 1; i <= MaxRestr; ++i) {
    m.TipoRestr[i] = 0;
    m.LadoDireito[i] = 0;
  }
  for (int k = 1; k <= MaxFO; ++k) m.TipoFO[k] = 1;
  for (int j = 1; j <= MaxVars; ++j) {
    auto& v = m.Variaveis[j];
    v.LB = 0;
    v.UB = ValorInfinito;
    v.Tipo = 1;
    v.Nome = NomePorOmissao(j);
  }
  m.ProblemaInteiro = true;
  m.ContinuasInteiras = false;
}

// With 4 rows, removing row 2 copies 3 to 2 and 4 to 3, then clears 4. An index outside
// 1..NumRestr changes nothing.
void RemoveRestricao(Model& m, int i) {
  if (i < 1 || i > m.NumRestr) return;
  for (int r = i; r < m.NumRestr; ++r) {
    for (int j = 1; j <= m.NumVars; ++j) m.CoefRestr[r][j] = m.CoefRestr[r + 1][j];
    m.TipoRestr[r] = m.TipoRestr[r + 1];
    m.LadoDireito[r] = m.LadoDireito[r + 1];
  }
  const int last = m.NumRestr;
  // The vacated row goes back to the defaults, so no old coefficients remain above NumRestr.
  for (int j = 1; j <= m.NumVars; ++j) m.CoefRestr[last][j] = 0;
  m.TipoRestr[last] = 0;
  m.LadoDireito[last] = 0;
  --m.NumRestr;
}

namespace {

// Exact, without tolerance: 2.5 leaves 0.5 and fails, -3 leaves 0 and passes.
bool Inteiro(Extended v) { return v - std::trunc(v) == 0; }

bool DadosInteiros(const Model& m) {
  for (int i = 1; i <= m.NumRestr; ++i) {
    for (int j = 1; j <= m.NumVars; ++j)
      if (!Inteiro(m.CoefRestr[i][j])) return false;
    if (!Inteiro(m.LadoDireito[i])) return false;
  }
  for (int k = 1; k <= m.NumFO; ++k)
    for (int j = 1; j <= m.NumVars; ++j)
      if (!Inteiro(m.CoefFO[k][j])) return false;
  return true;
}

// A continuous variable acts as a slack when it has at most one nonzero, +-1, in the rows.
bool ComoFolga(const Model& m, int j) {
  // Column (0, -1, 0) passes, as does an all-zero one; (1, 0, 1) fails at its second nonzero and
  // (2, 0, 0) at its first.
  int nonzeros = 0;
  for (int i = 1; i <= m.NumRestr; ++i) {
    const Extended c = m.CoefRestr[i][j];
    if (c == 0) continue;
    if (++nonzeros > 1 || (c != 1 && c != -1)) return false;
  }
  return true;
}

}  // namespace

void CalculaFlagsDerivados(Model& m) {
  const bool integral = DadosInteiros(m);
  bool anyContinuous = false;
  bool allBinary = true;
  for (int j = 1; j <= m.NumVars; ++j) {
    if (m.Variaveis[j].Tipo == 2) anyContinuous = true;
    if (m.Variaveis[j].Tipo != 0) allBinary = false;
  }
  m.ProblemaInteiro = integral && !anyContinuous;
  m.TodasBinarias = allBinary;
  m.ContinuasInteiras = false;
  // Reached only when ProblemaInteiro is false, so the two flags are never both true.
  if (integral && anyContinuous) {
    bool all = true;
    for (int j = 1; j <= m.NumVars && all; ++j)
      if (m.Variaveis[j].Tipo == 2 && !ComoFolga(m, j)) all = false;
    m.ContinuasInteiras = all;
  }
}

std::string NomeDoFicheiro(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Searched after the folders are cut off, so their dots don't count: "a.b/c.d.lp" gives "c.d",
  // while ".lp" stays whole.
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace ternix
