// Bounds on the criteria: the working copies of the bounds dialog, its tab change and the
// commit of its result, and the command that opens it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/Declaracoes.h"
#include "session/UiPort.h"

namespace ternix {

struct Session;

// Shortest decimal text of a bound, with a point.
std::string TextoLimite(Extended v);

// The bounds dialog's state while it is open. The dialog shows one tab per objective and,
// for the shown tab, the check box (marcado) and the edit box (texto); it keeps those two
// members in step with its controls and reads them back after a tab change.
class DialogoLimites {
 public:
  // Tabs and working copies from the committed bounds; the first tab shown.
  explicit DialogoLimites(Session& s);

  int NumTabs() const;
  std::string LegendaTab(int indice) const;  // "F1", "F2", ... for indice 0, 1, ...
  int Tag() const { return tag_; }           // the objective whose tab is shown
  std::string LegendaCheckBox() const;       // "F1 >=" (maximized) or "F1 <=" (minimized)

  // The user moves to tab novoIndice (0-based): the shown tab is stored, then the new one
  // shown. False after the conversion error box; the shown tab then stays.
  bool TabControl1Change(int novoIndice);
  // Commits by how the dialog closed; returns whether the committed bounds changed. A value
  // that does not convert at Insert shows the conversion error box and changes nothing.
  bool Conclui(DialogoLimitesResultado resultado);

  Arr1<bool, MaxFO> FOLimitadaDlg{};
  Arr1<Extended, MaxFO> LimiteFODlg{};
  bool marcado = false;
  std::string texto;

 private:
  bool GuardaTab();
  void MostraTab(int tag);
  void ArredondaParaInteiros();

  Session& s_;
  int tag_ = 1;
};

// Shows the dialog and commits its result; HA_Alteracao tells whether the bounds changed.
void RecolheLimitacoes(Session& s, bool& HA_Alteracao);
// "&Impose bounds on the criteria" and its tool button.
void LimitFOButtonClick(Session& s);
// The bounds the dialog would commit when these objectives (1-based) get these values and
// Insert is pressed, the other objectives keeping theirs. Returns HA_Alteracao.
bool ImpoeLimitacoes(Session& s, const std::vector<std::pair<int, Extended>>& limites);

}  // namespace ternix
