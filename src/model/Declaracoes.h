// The one problem of the process: limits, shared solution types and the model record.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace ternix {

using Extended = long double;
static_assert(sizeof(Extended) >= 10 && std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format");

constexpr int MaxFO = 6;
constexpr int MaxRestr = 113;
constexpr int MaxVars = 100;
constexpr int MaxVarsFolgas = MaxVars + MaxRestr;  // 213, the length of vectorX
constexpr Extended ValorInfinito = 1e41L;
constexpr Extended ValorMarca = -12345.456789L;  // "not computed / unknown"

// Arrays are indexed from 1 as in the file formats; element 0 is unused.
template <typename T, int N>
using Arr1 = std::array<T, N + 1>;

using vectorObj = Arr1<Extended, MaxFO>;
using vectorX = Arr1<Extended, MaxVarsFolgas>;
using TColor = std::uint32_t;  // 0x00BBGGRR
constexpr TColor clWhite = 0x00FFFFFF;

struct SolSolutionBasket {
  vectorObj f{};
  vectorX x{};
  TColor cor = clWhite;
};

struct TVariavel {
  Extended LB = 0;
  Extended UB = ValorInfinito;
  std::uint8_t Tipo = 1;  // 0 binary, 1 integer, 2 continuous
  std::string Nome;       // at most 20 bytes
};

constexpr int MaxNome = 20;

// The problem model. Only the leading NumFO / NumRestr / NumVars entries are meaningful.
struct Model;
void ValoresPorOmissao(Model& m);

struct Model {
  // Start-up state: no problem (counts 0) and every entry at the default of a new problem.
  Model() { ValoresPorOmissao(*this); }

  int NumFO = 0;
  int NumRestr = 0;
  int NumVars = 0;
  Arr1<std::int8_t, MaxFO> TipoFO{};  // 1 maximize, -1 minimize
  Arr1<Arr1<Extended, MaxVars>, MaxFO> CoefFO{};
  Arr1<Arr1<Extended, MaxVars>, MaxRestr> CoefRestr{};
  Arr1<std::uint8_t, MaxRestr> TipoRestr{};  // 0 "<=", 1 "=", 2 ">="
  Arr1<Extended, MaxRestr> LadoDireito{};
  Arr1<TVariavel, MaxVars> Variaveis{};
  std::string FicheiroProblema = "Untitled";
  std::string NomeProblema;
  bool ProblemaInteiro = true;
  bool ContinuasInteiras = false;
  bool TodasBinarias = false;
};

// "X" followed by the index: the name of a variable that has none.
std::string NomePorOmissao(int j);
// Resets the data of a new problem; the counts are left alone.
void ValoresPorOmissao(Model& m);
// Deletes constraint i (1..NumRestr), moving the later rows up.
void RemoveRestricao(Model& m, int i);
// Recomputes ProblemaInteiro, ContinuasInteiras and TodasBinarias from the data.
void CalculaFlagsDerivados(Model& m);
// File-name part of a path without its extension (the caption's problem name).
std::string NomeDoFicheiro(const std::string& path);

}  // namespace ternix
