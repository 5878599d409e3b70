// The one problem of the process: limits, shared solution types and the model record.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/Tolerances.h"

namespace ternix {

// Arrays are indexed from 1 as in the file formats; element 0 is unused.
template <typename T, int N>
using Arr1 = std::array<T, N + 1>;

// Rows 0..N of fixed size on storage the system hands out zeroed (calloc), for the arrays
// sized for the largest problem (about 190 KB each) of which a small problem uses a corner: a
// page is faulted in only when a row on it is used. It keeps the number of leading rows that
// may be nonzero (every row handed out for writing counts), so that clearing and copying touch
// only those; the rows above are zero. Reading through a const reference does not count.
template <typename Row, int N>
class ZeroedRows {
  static_assert(std::is_trivially_copyable_v<Row>);

 public:
  ZeroedRows() : p_(Allocate()) {}
  ZeroedRows(const ZeroedRows& o) : p_(Allocate()) { CopyFrom(o); }
  ZeroedRows& operator=(const ZeroedRows& o) {
    if (this != &o) CopyFrom(o);
    return *this;
  }
  // A move trades the storage: no row is written (the moved-from holds the other's rows).
  ZeroedRows& operator=(ZeroedRows&& o) noexcept {
    std::swap(p_, o.p_);
    std::swap(used_, o.used_);
    return *this;
  }
  ~ZeroedRows() { std::free(p_); }

  Row& operator[](std::size_t i) {
    if (i >= used_) used_ = i + 1;
    return p_[i];
  }
  const Row& operator[](std::size_t i) const { return p_[i]; }
  // Whole-array access may write anywhere.
  Row* data() {
    used_ = N + 1;
    return p_;
  }
  const Row* data() const { return p_; }
  Row* begin() { return data(); }
  Row* end() { return p_ + N + 1; }
  const Row* begin() const { return p_; }
  const Row* end() const { return p_ + N + 1; }
  static constexpr std::size_t size() { return N + 1; }

  // Rows from..N become zero.
  void Zero(std::size_t from = 0) {
    if (used_ > from) std::memset(static_cast<void*>(p_ + from), 0, (used_ - from) * sizeof(Row));
    used_ = std::min(used_, from);
  }
  bool operator==(const ZeroedRows& o) const { return std::equal(begin(), end(), o.begin()); }

 private:
  static Row* Allocate() {
    void* p = std::calloc(N + 1, sizeof(Row));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<Row*>(p);
  }
  void CopyFrom(const ZeroedRows& o) {
    if (o.used_ > 0) std::memcpy(static_cast<void*>(p_), o.p_, o.used_ * sizeof(Row));
    if (used_ > o.used_)
      std::memset(static_cast<void*>(p_ + o.used_), 0, (used_ - o.used_) * sizeof(Row));
    used_ = o.used_;
  }

  Row* p_;
  std::size_t used_ = 0;  // rows 0..used_-1 may be nonzero
};

using vectorObj = Arr1<Extended, MaxFO>;
using vectorX = Arr1<Extended, MaxVarsFolgas>;
using TColor = std::uint32_t;  // 0x00BBGGRR
constexpr TColor clWhite = 0x00FFFFFF;

// The decision values x[1..NumVars] of a kept solution. Slack values are never kept, and the
// values live on the heap sized to the problem: a basket of a million solutions of a small
// problem then takes a few hundred megabytes, not the 3.5 GB of full vectorX records.
class KeptX {
 public:
  KeptX() = default;
  // Positions past the stored ones read as 0.
  Extended operator[](int j) const {
    return j >= 0 && static_cast<std::size_t>(j) < v_.size() ? v_[j] : 0;
  }
  // Grows to hold position j (at most MaxVarsFolgas).
  Extended& operator[](int j) {
    if (static_cast<std::size_t>(j) >= v_.size()) v_.resize(static_cast<std::size_t>(j) + 1, 0);
    return v_[j];
  }
  // Holds exactly positions 1..n.
  void resize(int n) { v_.assign(static_cast<std::size_t>(n) + 1, 0); }
  int size() const { return v_.empty() ? 0 : static_cast<int>(v_.size()) - 1; }
  // The full vector, zero past the stored positions.
  operator vectorX() const {
    vectorX x{};
    for (std::size_t j = 1; j < v_.size() && j < x.size(); ++j) x[j] = v_[j];
    return x;
  }

 private:
  std::vector<Extended> v_;
};

struct SolSolutionBasket {
  vectorObj f{};
  KeptX x{};
  TColor cor = clWhite;
};

struct TVariavel {
  Extended LB = 0;
  Extended UB = ValorInfinito;
  std::uint8_t Tipo = 1;  // 0 binary, 1 integer, 2 continuous
  std::string Nome;       // at most 20 bytes
};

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
  ZeroedRows<Arr1<Extended, MaxVars>, MaxRestr> CoefRestr;
  Arr1<std::uint8_t, MaxRestr> TipoRestr{};  // 0 "<=", 1 "=", 2 ">="
  Arr1<Extended, MaxRestr> LadoDireito{};
  Arr1<TVariavel, MaxVars> Variaveis{};
  std::string FicheiroProblema = "Untitled";
  std::string NomeProblema;
  bool ProblemaInteiro = true;
  bool ContinuasInteiras = false;
  bool TodasBinarias = false;
};

// Every entry ValorMarca: nothing computed yet.
constexpr vectorObj VectorMarca() {
  vectorObj v{};
  for (auto& e : v) e = ValorMarca;
  return v;
}

// Objective values are integers: integer variables, or continuous ones that take integer values.
inline bool ProblemaIntegral(const Model& m) { return m.ProblemaInteiro || m.ContinuasInteiras; }

// The first NumFO objective values agree within TolMesmaSol.
inline bool MesmoF(const Model& m, const vectorObj& a, const vectorObj& b) {
  for (int i = 1; i <= m.NumFO; ++i)
    if (std::fabs(a[i] - b[i]) > TolMesmaSol) return false;
  return true;
}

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
