// The problem editor's work on the model, without any window: the cell texts and readers of
// the two grids, insert and delete of objectives, constraints and variables, the variable
// definition fields with their bound rules, and the random fill of test problems.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/Declaracoes.h"

namespace ternix {

// Which grid the editor shows.
enum ModoEdicao : int { SemGrelha = 0, GrelhaFO = 1, GrelhaRestr = 2 };

inline constexpr const char* kValorInvalido = "Invalid value";
inline constexpr const char* kMaisFO = "No more objective function is possible";
inline constexpr const char* kMaisRestr = "No more constraint is possible";
inline constexpr const char* kMaisVars = "No more variable is possible";
inline constexpr const char* kNaoNegativos = "Only non-negative values are accepted";
inline constexpr const char* kProbabilidades = "Atention to probabilities";
inline constexpr const char* kNaoNumerica = "This is not a numerical cell";

// --- Grids. Rows and columns count from 1 as in the model; row or column 0 is a header.

// Columns of a grid without the header column: NumVars + 1 (objectives), NumVars + 2.
int ColunasGrelha(const Model& m, int modo);
int LinhasGrelha(const Model& m, int modo);
// Header of column c (0: the corner), of row r.
std::string CabecalhoColuna(const Model& m, int modo, int c);
std::string CabecalhoLinha(int r);
// The text of a cell as the grid shows it.
std::string TextoCelula(const Model& m, int modo, int r, int c);

// Store one cell's text into the model; false when the text is not valid there (the model
// then keeps its value). A row or column below 1 is a header: true, nothing stored.
bool LeCelulaFO(Model& m, int r, int c, std::string_view text);
bool LeCelulaRestr(Model& m, int r, int c, std::string_view text);
bool LeCelula(Model& m, int modo, int r, int c, std::string_view text);

// --- Insert and delete. Inserts return false at the model's limit.

bool InsereObjectivo(Model& m);
bool InsereRestricao(Model& m);
bool InsereVariavel(Model& m);
// The index typed in the delete box: a text that is not an integer counts as 0.
int IndiceApagar(std::string_view text);
// Each returns false and changes nothing unless 1 <= index <= count and count >= 2.
bool ApagaObjectivo(Model& m, int k);
bool ApagaRestricao(Model& m, int i);
bool ApagaVariavel(Model& m, int j);

// --- Variable definition.

struct CamposVariavel {
  std::string nome;
  std::string lb;
  std::string ub;  // "M": no upper bound
  std::uint8_t tipo = 1;
};

// The fields showing variable j.
CamposVariavel CamposDaVariavel(const Model& m, int j);

// What storing the fields met: the text of the conversion error box (empty when both bounds
// converted; otherwise the command ends there and the variable keeps what it held) and how many
// "Only non-negative values" boxes.
struct RecolhaVariavel {
  std::string erro;
  int negativos = 0;
  bool ok() const { return erro.empty(); }
};
RecolhaVariavel RecolheVariavel(Model& m, int j, const CamposVariavel& c);

// The index typed in the "Go to..." box: the new index, or the current one when the text is not
// an integer. `foraDeLimites` is set when it is an integer outside 1..NumVars (refused).
int IndiceIrPara(const Model& m, std::string_view text, int actual, bool& foraDeLimites);
std::string TextoForaDeLimites(const Model& m);

// --- Random fill.

enum class ObjectoAleatorio { CelulaActual, Segundo, TodosCoeficientes };

struct TextosFaixa {
  bool activa = false;
  std::string inf, sup, prob;
};
struct FaixaAleatoria {
  long long inf = 0, sup = 0;
  Extended prob = 0;  // 0 when the range is off
};
using FaixasAleatorias = std::array<FaixaAleatoria, 3>;

// Reads and checks the three ranges. Returns the text of the box that refuses them (a
// conversion error, a range upside down, the probabilities), or empty when they are usable.
std::string LeFaixas(const std::array<TextosFaixa, 3>& textos, FaixasAleatorias& out);

// Sum of the coefficients of constraint i: the proposed upper limit when filling the RHS.
Extended SomaCoeficientes(const Model& m, int i);

struct Celula {
  int r = 0, c = 0;
  bool operator==(const Celula&) const = default;
};
// The cells a fill writes, column by column and each column from top to bottom, from the grid
// cell (column x, row y).
std::vector<Celula> CelulasAleatorias(const Model& m, int modo, ObjectoAleatorio o, int x, int y);

// One drawn value.
long long SorteiaValor(const FaixasAleatorias& f, std::mt19937_64& rng);

// Draws a value for every cell, stores it through the cell reader of the mode and returns the
// integer texts written, one per cell in the same order.
std::vector<std::string> PreencheAleatorio(Model& m, int modo, const std::vector<Celula>& cells,
                                           const FaixasAleatorias& f, std::mt19937_64& rng);

}  // namespace ternix
