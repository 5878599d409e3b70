// The engine's only way to reach the person: message boxes, the input box, the status bar,
// the progress bar, the wait cursor, pending events and the view hooks the procedures call.
// The GUI implements it with Qt; the CLI and the tests headlessly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Declaracoes.h"
#include "procedures/ProceduresState.h"

namespace ternix {

enum class MsgType { Error, Warning, Information, Confirmation };

// Buttons of a message box, combinable; the answer is one of them.
enum MsgButton : unsigned {
  mbOK = 1,
  mbYes = 2,
  mbNo = 4,
  mbCancel = 8,
};
using MsgButtons = unsigned;

enum class DialogoLimitesResultado { Insert, Clear, Cancel };

// The bounds dialog as the engine drives it while it is open: one tab per objective and, for
// the shown tab, the check box (marcado) and the edit box (texto), which the dialog keeps in
// step with its controls and the engine reads back after a tab change. The engine's working
// copies implement it (DialogoLimites).
class BoundsDialogState {
 public:
  virtual ~BoundsDialogState() = default;
  virtual int NumTabs() const = 0;
  virtual std::string LegendaTab(int indice) const = 0;  // "F1", "F2", ... for 0, 1, ...
  virtual int Tag() const = 0;                           // the objective whose tab is shown
  virtual std::string LegendaCheckBox() const = 0;       // "F1 >=" or "F1 <="
  // The person moves to tab novoIndice (0-based); false when the shown tab's value is refused
  // (after the engine's message): that tab then stays.
  virtual bool TabControl1Change(int novoIndice) = 0;

  bool marcado = false;
  std::string texto;
};

// One line of the results pane.
struct ReportLine {
  std::string text;
  bool bold = false;
};

// How far a running search is, for the window's status bar.
struct SearchProgressInfo {
  long lps = 0;         // LPs solved so far
  long openLeaves = 0;  // leaves still to explore
  bool hasIncumbent = false;
  Extended incumbent = 0;  // value of the best solution so far (achievement, or objective)
  Extended bound = 0;      // best value of an open leaf: no solution can do better
  bool maximize = false;   // the maximizing search of the pay-off tables
  double seconds = 0;      // since the search started
};

class UiPort {
 public:
  virtual ~UiPort() = default;

  // A modal message box with exactly this text; returns the button pressed.
  virtual MsgButton Message(MsgType type, const std::string& text, MsgButtons buttons) = 0;
  // The input box; false when cancelled. value holds the proposal on entry.
  virtual bool InputBox(const std::string& caption, const std::string& prompt,
                        std::string& value) = 0;

  void Error(const std::string& text) { Message(MsgType::Error, text, mbOK); }
  void Warning(const std::string& text) { Message(MsgType::Warning, text, mbOK); }
  void Information(const std::string& text) { Message(MsgType::Information, text, mbOK); }
  bool AskYesNo(const std::string& text) {
    return Message(MsgType::Confirmation, text, mbYes | mbNo) == mbYes;
  }

  // Status bar panels 0..2.
  virtual void SetStatusPanel(int /*panel*/, const std::string& /*text*/) {}
  // Progress bar of the pay-off computation; hidden when visible is false.
  virtual void SetProgress(int /*position*/, int /*maximum*/, bool /*visible*/) {}
  virtual void SetWaitCursor(bool /*on*/) {}
  // Let pending window events run (repaint, STOP button of a scan).
  virtual void ProcessEvents() {}
  // Called by a search at most every 100 ms, and once when it ends.
  virtual void SearchProgress(const SearchProgressInfo& /*info*/) {}
  // False for a port that shows no progress: the search then spares the walk over every leaf
  // that the report's count of open leaves and bound take (about 1% of a large search).
  virtual bool WantsSearchProgress() const { return true; }
  virtual void SearchEnded() {}

  // --- What the engine tells the views. The state lives in the Session and a view only
  // mirrors it: nothing here reads a widget back.

  // The procedure on show is now p (ProceduresState::ProcedimentoActivo): the views mark it.
  virtual void ProcedureChanged(Procedimento /*p*/) {}
  // Whether the reference-point search can go on from its solution along a direction: not
  // once its tree has served something else (the pay-off table, weights, new bounds).
  virtual void DirectionalSearchAvailable(bool /*on*/) {}
  // The basket holds solutions: its views can open, and its solutions can be deleted unless
  // the reference-point space view paints them (deletable false).
  virtual void BasketHoldsSolutions(bool /*deletable*/) {}
  // A new solution entered the basket: the basket can be saved, and loading solutions from a
  // file is no longer offered.
  virtual void SolutionKept() {}
  // The pay-off computation ran for this problem, whatever it found: not offered again.
  virtual void PayOffComputed() {}
  // Main window operations: hide the views of the previous work; hide the Procedures and
  // Information menus; show the results view of a procedure (pesos: weighted sums) before its
  // first report, with the commands that procedure offers.
  virtual void EscondeVistas() {}
  virtual void EscondeMenusProblema() {}
  virtual void PreparaVistaResultados(bool /*pesos*/) {}
  // Replaces the results pane's text (black; bold where the line says).
  virtual void ShowReport(const std::vector<ReportLine>& /*lines*/) {}
  // False when no report will be shown (a command printing JSON): its lines are not written.
  virtual bool WantsReport() const { return true; }
  // Basket: its values table and graphs follow its contents, each only when visible.
  virtual void RefreshBasketViews() {}
  virtual void Beep() {}
  // Procedures. The reference-point dialog: headers and proposed texts of the values; the
  // dialog calls accept (the OK button's validation, which shows its own messages) and stays
  // open while it returns false. True when closed with OK; values then hold the accepted texts.
  virtual bool EditReferencePoint(const std::vector<std::string>& /*headers*/,
                                  std::vector<std::string>& /*values*/,
                                  const std::function<bool(const std::vector<std::string>&)>&
                                  /*accept*/) {
    return false;
  }
  // The weights dialog: header texts and the cells' texts (kept between uses); true on OK.
  virtual bool EditWeights(const std::vector<std::string>& /*headers*/,
                           std::vector<std::string>& /*values*/) {
    return false;
  }
  // The bounds dialog, driven through the engine's working copies; returns how it closed.
  virtual DialogoLimitesResultado EditBounds(BoundsDialogState& /*dlg*/) {
    return DialogoLimitesResultado::Cancel;
  }
  // The question of the reference-point space view (bi/tricriteria problems).
  virtual bool AskRefPointSpace() {
    return AskYesNo(
        "Do you want to visualize a graphical representation of the reference point space?");
  }
  // Shows the reference-point space window: again (already initialised) or initialised anew.
  virtual void StartRefPointSpace(bool /*again*/) {}
  // Pay-off dialog: refresh both grids from the state; show it modally (both tables or only
  // the mixed-integer one in view) unless it is showing.
  virtual void RefreshPayOffTables() {}
  virtual void ShowPayOffDialog(bool /*bothTables*/) {}
  // All-points chart: the individual optima of the pay-off table (axes set up first when no
  // solution was reported yet); the chart window shown or brought to the front.
  virtual void DrawPayOffPoints(bool /*setUpAxes*/, const std::vector<vectorObj>& /*f*/,
                                const std::vector<TColor>& /*cores*/) {}
  virtual void ShowAllPointsChart() {}
  // After a report: charts and views follow the new current solution (modo 0 reference
  // point, 1 weights; modo 0 also closes the tree report and releases its button, the tree
  // it showed may have changed); the bar chart alone after the bounds changed.
  virtual void SolutionReported(int /*modo*/) {}
  virtual void RedrawBarChart() {}
  // Directional search. The objective dialog lists F1..F<numFO> with current selected (none
  // when 0); returns the selected index + 1 on OK (0: nothing selected), -1 when closed
  // otherwise.
  virtual int AskObjectiveToImprove(int /*numFO*/, int /*current*/) { return -1; }
  // The STOP window of a scan, not modal: its button sets *parar; hidden when the scan ends.
  virtual void ShowStopWindow(bool* /*parar*/) {}
  virtual void HideStopWindow() {}
  // The step track bar's selection end marking "M" (its position is SearchState::PosicaoPasso).
  virtual void SetTrackBarSelectionEnd(int /*position*/) {}
  // A directional step found objective k at its optimum while the reference-point space view
  // is active.
  virtual void RefPointSpaceEndOfDirection(int /*k*/) {}
  // During one long solve (lp_solve's own branch-and-bound): the windows repaint, no command
  // is taken.
  virtual void KeepAlive() {}
};

}  // namespace ternix
