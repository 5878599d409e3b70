#include "model/Edicao.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/Numeros.h"

namespace ternix {

namespace {

std::string Minusculas(std::string_view t) {
  std::string s(t);
  for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

bool Contem(std::string_view t, std::string_view what) {
  return t.find(what) != std::string_view::npos;
}

}  // namespace

// --- Grids --------------------------------------------------------------------------------

int ColunasGrelha(const Model& m, int modo) { return m.NumVars + (modo == GrelhaFO ? 1 : 2); }

int LinhasGrelha(const Model& m, int modo) { return modo == GrelhaFO ? m.NumFO : m.NumRestr; }

std::string CabecalhoColuna(const Model& m, int modo, int c) {
  if (c == 0) return modo == GrelhaFO ? "Funct.:" : "Constr.:";
  if (c <= m.NumVars) return m.Variaveis[c].Nome;
  if (modo == GrelhaFO) return "max/min";
  return c == m.NumVars + 1 ? "(<,>,=)" : "b";
}

std::string CabecalhoLinha(int r) { return "[" + std::to_string(r) + "]"; }

std::string TextoCelula(const Model& m, int modo, int r, int c) {
  if (modo == GrelhaFO) {
    if (c <= m.NumVars) return FormataNumero(m.CoefFO[r][c]);
    return m.TipoFO[r] == -1 ? "min" : "max";
  }
  if (c <= m.NumVars) return FormataNumero(m.CoefRestr[r][c]);
  if (c == m.NumVars + 1) {
    static const char* const kTipos[] = {"<", "=", ">"};
    return kTipos[std::min<int>(m.TipoRestr[r], 2)];
  }
  return FormataNumero(m.LadoDireito[r]);
}

bool LeCelulaFO(Model& m, int r, int c, std::string_view text) {
  // Headers, and anything past the rows in use, hold nothing of the model.
  if (r < 1 || c < 1 || r > m.NumFO) return true;
  if (c <= m.NumVars) return ParseExtended(text, m.CoefFO[r][c]);
  const std::string t = Minusculas(text);
  if (Contem(t, "max")) {
    m.TipoFO[r] = 1;
  } else if (Contem(t, "min")) {
    m.TipoFO[r] = -1;
  } else {
    return false;
  }
  return true;
}

bool LeCelulaRestr(Model& m, int r, int c, std::string_view text) {
  if (r < 1 || c < 1 || r > m.NumRestr) return true;
  if (c <= m.NumVars) return ParseExtended(text, m.CoefRestr[r][c]);
  if (c == m.NumVars + 1) {
    if (Contem(text, "<")) {
      m.TipoRestr[r] = 0;
    } else if (Contem(text, ">")) {
      m.TipoRestr[r] = 2;
    } else if (!text.empty() && text.front() == '=') {
      m.TipoRestr[r] = 1;
    } else {
      return false;
    }
    return true;
  }
  if (c == m.NumVars + 2) return ParseExtended(text, m.LadoDireito[r]);
  return true;
}

bool LeCelula(Model& m, int modo, int r, int c, std::string_view text) {
  if (modo == GrelhaFO) return LeCelulaFO(m, r, c, text);
  if (modo == GrelhaRestr) return LeCelulaRestr(m, r, c, text);
  return true;
}

// --- Insert and delete --------------------------------------------------------------------

bool InsereObjectivo(Model& m) {
  if (m.NumFO >= MaxFO) return false;
  ++m.NumFO;
  m.TipoFO[m.NumFO] = 1;  // the new row shows "max"
  return true;
}

bool InsereRestricao(Model& m) {
  if (m.NumRestr >= MaxRestr) return false;
  ++m.NumRestr;
  m.TipoRestr[m.NumRestr] = 0;  // the new row shows "<"
  return true;
}

bool InsereVariavel(Model& m) {
  if (m.NumVars >= MaxVars) return false;
  ++m.NumVars;
  return true;
}

int IndiceApagar(std::string_view text) {
  int k = 0;
  return ParseInteger(text, k) ? k : 0;
}

bool ApagaObjectivo(Model& m, int k) {
  if (k < 1 || k > m.NumFO || m.NumFO < 2) return false;
  for (int r = k; r < m.NumFO; ++r) {
    m.CoefFO[r] = m.CoefFO[r + 1];
    m.TipoFO[r] = m.TipoFO[r + 1];
  }
  m.CoefFO[m.NumFO].fill(0);
  m.TipoFO[m.NumFO] = 1;
  --m.NumFO;
  return true;
}

bool ApagaRestricao(Model& m, int i) {
  if (i < 1 || i > m.NumRestr || m.NumRestr < 2) return false;
  RemoveRestricao(m, i);
  return true;
}

namespace {

template <typename Row>
void ApagaColuna(Row& row, int j, int n) {
  for (int c = j; c < n; ++c) row[c] = row[c + 1];
  row[n] = 0;
}

}  // namespace

bool ApagaVariavel(Model& m, int j) {
  const int n = m.NumVars;
  if (j < 1 || j > n || n < 2) return false;
  for (int i = 1; i <= MaxRestr; ++i) ApagaColuna(m.CoefRestr[i], j, n);
  for (int k = 1; k <= MaxFO; ++k) ApagaColuna(m.CoefFO[k], j, n);
  // The last record keeps the name it had: the one that moved down a place.
  for (int c = j; c < n; ++c) m.Variaveis[c] = m.Variaveis[c + 1];
  m.Variaveis[n].LB = 0;
  m.Variaveis[n].UB = ValorInfinito;
  m.Variaveis[n].Tipo = 1;
  --m.NumVars;
  return true;
}

// --- Variable definition -----------------------------------------------------------------

CamposVariavel CamposDaVariavel(const Model& m, int j) {
  const TVariavel& v = m.Variaveis[j];
  CamposVariavel c;
  c.nome = v.Nome;
  c.lb = FormataNumero(v.LB);
  c.ub = v.UB == ValorInfinito ? "M" : FormataNumero(v.UB);
  c.tipo = v.Tipo;
  return c;
}

namespace {

void AplicaRegrasLimites(TVariavel& v, RecolhaVariavel& out) {
  if (v.Tipo == 0) {
    v.LB = 0;
    v.UB = 1;
  } else if (v.Tipo == 1) {
    v.LB = std::trunc(v.LB);
    v.UB = std::trunc(v.UB);
  }
  if (v.UB > ValorInfinito) v.UB = ValorInfinito;
  if (v.LB < 0) {
    ++out.negativos;
    v.LB = 0;
  }
  if (v.UB < 0) {
    ++out.negativos;
    v.UB = ValorInfinito;
  }
}

}  // namespace

RecolhaVariavel RecolheVariavel(Model& m, int j, const CamposVariavel& c) {
  RecolhaVariavel out;
  // Filled apart: a bound that does not convert must not cost the variable its stored values.
  TVariavel v = m.Variaveis[j];
  v.Nome = c.nome.substr(0, MaxNome);
  v.Tipo = std::min<std::uint8_t>(c.tipo, 2);
  if (!ParseExtended(c.lb, v.LB)) {
    out.erro = InvalidFloatText(c.lb);
    return out;
  }
  if (Contem(c.ub, "M")) {
    v.UB = ValorInfinito;
  } else if (!ParseExtended(c.ub, v.UB)) {
    out.erro = InvalidFloatText(c.ub);
    return out;
  }
  AplicaRegrasLimites(v, out);
  m.Variaveis[j] = std::move(v);
  return out;
}

int IndiceIrPara(const Model& m, std::string_view text, int actual, bool& foraDeLimites) {
  foraDeLimites = false;
  int k = 0;
  if (!ParseInteger(text, k)) return actual;
  if (k < 1 || k > m.NumVars) {
    foraDeLimites = true;
    return actual;
  }
  return k;
}

std::string TextoForaDeLimites(const Model& m) {
  return "Variable index out of range (1 to " + std::to_string(m.NumVars) + ")";
}

// --- Random fill --------------------------------------------------------------------------

namespace {

// Limits beyond this are not integers a test problem can use (nor a long long can round).
constexpr Extended kMaiorLimite = 1e15L;

bool LeLimite(const std::string& text, long long& out, std::string& erro) {
  Extended v = 0;
  if (!ParseExtended(text, v)) {
    erro = InvalidFloatText(text);
    return false;
  }
  if (!(std::fabs(v) <= kMaiorLimite)) {
    erro = InvalidIntegerText(text);
    return false;
  }
  out = std::llround(v);
  return true;
}

bool LeFaixa(const TextosFaixa& t, FaixaAleatoria& f, std::string& erro) {
  if (!LeLimite(t.inf, f.inf, erro) || !LeLimite(t.sup, f.sup, erro)) return false;
  if (!ParseExtended(t.prob, f.prob)) {
    erro = InvalidFloatText(t.prob);
    return false;
  }
  return true;
}

}  // namespace

std::string LeFaixas(const std::array<TextosFaixa, 3>& textos, FaixasAleatorias& out) {
  out = {};
  std::string erro;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && !textos[i].activa) continue;  // R1 is always on
    if (!LeFaixa(textos[i], out[i], erro)) return erro;
  }
  for (int i = 0; i < 3; ++i)
    if ((i == 0 || textos[i].activa) && out[i].sup < out[i].inf)
      return "R" + std::to_string(i + 1) + ": the upper limit is below the lower limit";
  Extended soma = 0;
  for (const FaixaAleatoria& f : out) {
    if (f.prob < 0 || f.prob > 1) return kProbabilidades;
    soma += f.prob;
  }
  // Decimal probabilities such as 0.1 + 0.2 + 0.7 miss 1 by a rounding error only.
  if (std::fabs(soma - 1) > 1e-9L) return kProbabilidades;
  return "";
}

Extended SomaCoeficientes(const Model& m, int i) {
  Extended soma = 0;
  if (i < 1 || i > m.NumRestr) return soma;
  for (int j = 1; j <= m.NumVars; ++j) soma += m.CoefRestr[i][j];
  return soma;
}

std::vector<Celula> CelulasAleatorias(const Model& m, int modo, ObjectoAleatorio o, int x, int y) {
  std::vector<Celula> cells;
  const int rhs = m.NumVars + 2;
  if (x == m.NumVars + 1 || modo == SemGrelha) return cells;  // not a numerical cell
  switch (o) {
    case ObjectoAleatorio::CelulaActual:
      cells.push_back({y, x});
      break;
    case ObjectoAleatorio::Segundo:
      if (modo == GrelhaRestr && x == rhs) {
        for (int r = 1; r <= m.NumRestr; ++r) cells.push_back({r, rhs});
      } else {
        for (int c = 1; c <= m.NumVars; ++c) cells.push_back({y, c});
      }
      break;
    case ObjectoAleatorio::TodosCoeficientes:
      for (int c = 1; c <= m.NumVars; ++c)
        for (int r = 1; r <= LinhasGrelha(m, modo); ++r) cells.push_back({r, c});
      break;
  }
  return cells;
}

long long SorteiaValor(const FaixasAleatorias& f, std::mt19937_64& rng) {
  const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
  int k = 0;
  if (u <= f[0].prob) {
    k = 0;
  } else if (u > f[0].prob + f[1].prob) {
    k = 2;
  } else {
    k = 1;
  }
  // A sum within rounding of 1 must not pick a range that is off.
  while (k > 0 && f[k].prob == 0) --k;
  return std::uniform_int_distribution<long long>(f[k].inf, f[k].sup)(rng);
}

std::vector<std::string> PreencheAleatorio(Model& m, int modo, const std::vector<Celula>& cells,
                                           const FaixasAleatorias& f, std::mt19937_64& rng) {
  std::vector<std::string> textos;
  textos.reserve(cells.size());
  for (const Celula& cell : cells) {
    textos.push_back(std::to_string(SorteiaValor(f, rng)));
    LeCelula(m, modo, cell.r, cell.c, textos.back());
  }
  return textos;
}

}  // namespace ternix
