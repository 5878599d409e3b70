#include "model/Listagem.h"

#include "model/Numeros.h"

namespace ternix {

namespace {

// Nonzero coefficients as "<coef><name> ", with "+" before a positive one after the first column.
std::string Termos(const Model& m, const Arr1<Extended, MaxVars>& coef) {
  std::string s;
  for (int j = 1; j <= m.NumVars; ++j) {
    if (coef[j] == 0) continue;
    if (coef[j] > 0 && j > 1) s.push_back('+');
    s.append(FormataNumero(coef[j])).append(m.Variaveis[j].Nome).push_back(' ');
  }
  return s;
}

std::string Sentido(int tipoFO, int k) {
  if (tipoFO != 1 && tipoFO != -1) return {};
  std::string s = tipoFO == 1 ? "Max  f" : "Min  f";
  s.append(std::to_string(k)).append("= ");
  return s;
}

const char* TipoRestricao(int tipo) {
  switch (tipo) {
    case 0:
      return "<=  ";
    case 1:
      return "=  ";
    case 2:
      return ">=  ";
  }
  return "";
}

const char* TipoVariavel(int tipo) {
  switch (tipo) {
    case 0:
      return "boolean    ";
    case 1:
      return "integer    ";
    case 2:
      return "continuos  ";
  }
  return "";
}

void Linha(std::string& out, const std::string& line) { out.append(line).append("\r\n"); }

}  // namespace

std::string TextoListagem(const Model& m) {
  std::string out;
  Linha(out, "Number of objective functions: " + std::to_string(m.NumFO));
  Linha(out, "Number of functional constraints: " + std::to_string(m.NumRestr));
  Linha(out, "Number of decision variables: " + std::to_string(m.NumVars));
  Linha(out, "Objective functions:");
  for (int k = 1; k <= m.NumFO; ++k) Linha(out, Sentido(m.TipoFO[k], k) + Termos(m, m.CoefFO[k]));
  Linha(out, "Constraints:");
  for (int i = 1; i <= m.NumRestr; ++i) {
    std::string line = "(";
    line.append(std::to_string(i)).append("):").append(Termos(m, m.CoefRestr[i]));
    line.append(TipoRestricao(m.TipoRestr[i])).append(FormataNumero(m.LadoDireito[i]));
    Linha(out, line);
  }
  Linha(out, "Variable Definition: type, Lower bound, Upper bound");
  for (int j = 1; j <= m.NumVars; ++j) {
    const TVariavel& v = m.Variaveis[j];
    std::string line = "X";
    line.append(std::to_string(j)).append(": ").append(TipoVariavel(v.Tipo));
    line.append(FormataNumero(v.LB)).append("  ");
    line.append(v.UB == ValorInfinito ? "M" : FormataNumero(v.UB));
    Linha(out, line);
  }
  return out;
}

WriteResult ListaProblema(const std::string& path, const Model& m) {
  return EscreveFicheiro(path, TextoListagem(m));
}

}  // namespace ternix
