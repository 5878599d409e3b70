// "Sort...": the order of the basket's solutions, by index or by one objective, ascending or
// descending. Shared by the values table and the basket graphs.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace ternix {

class TSortDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSortDlg(QWidget* parent = nullptr);

  // Runs the dialog modally for a problem of numFO objectives, always starting from
  // "Solution index", F1, ascending. OK true when closed with OK; funcao 0 is the basket
  // order, k objective k.
  void RecolheParamSort(int numFO, int& funcao, bool& Ascendente, bool& OK);

  QRadioButton* SolutionIndexRadio() const { return porIndice_; }
  QRadioButton* FunctionRadio() const { return porFuncao_; }
  QComboBox* ComboBox1() const { return combo_; }
  QRadioButton* AscendingRadio() const { return ascendente_; }
  QRadioButton* DescendingRadio() const { return descendente_; }
  QPushButton* OKBtn() const { return ok_; }
  QPushButton* CancelBtn() const { return cancel_; }

 private:
  QRadioButton* porIndice_;
  QRadioButton* porFuncao_;
  QComboBox* combo_;
  QRadioButton* ascendente_;
  QRadioButton* descendente_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace ternix
