// The pay-off tables: the mixed-integer table on the left, the relaxation's on the right.
#pragma once

#include <QDialog>

#include "session/Session.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ternix {

class TPayOffDlg : public QDialog {
  Q_OBJECT

 public:
  using Tabela = Arr1<vectorObj, MaxFO>;  // row k: the objective vector of optimum k

  // Window widths of the two ways of showing the dialog.
  static constexpr int LarguraTERNIX = 270;  // the mixed-integer table only
  static constexpr int LarguraAmbas = 533;   // both tables

  explicit TPayOffDlg(QWidget* parent = nullptr);

  // Refreshes both grids (and the button) from the pay-off state.
  void MostraInform_payOffs(const Session& s);
  // Fills one grid: "Opt i" rows, "Fj" columns, "?" for a value not computed, "M" / "-M" for
  // an unbounded one.
  void MostraTabela(QTableWidget* grid, const Tabela& tabela, int numFO);
  // Sets the window width (LarguraTERNIX or LarguraAmbas), refreshes and shows it modally.
  void Mostra(const Session& s, int largura);
  void DefineLargura(int largura);

  QTableWidget* GridPO1() const { return gridPO1_; }  // linear relaxation
  QTableWidget* GridPO2() const { return gridPO2_; }  // mixed-integer problem
  QPushButton* CalculoBtn() const { return calculo_; }
  QPushButton* OKBtn() const { return ok_; }

 signals:
  // "Compute Pay-off table" pressed: the main window runs the command, which refreshes this
  // dialog through MostraInform_payOffs.
  void CalculaTabelaPayOff();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void CalculoBtnClick();
  void Dispoe();

  QLabel* labelTernix_;
  QLabel* labelRelax_;
  QTableWidget* gridPO1_;
  QTableWidget* gridPO2_;
  QPushButton* calculo_;
  QWidget* painel_;
  QPushButton* ok_;
  int largura_ = LarguraAmbas;
};

}  // namespace ternix
