// The directional-search dialog: which objective to improve.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace ternix {

class Dlg_FOMelhorar : public QDialog {
  Q_OBJECT

 public:
  explicit Dlg_FOMelhorar(QWidget* parent = nullptr);

  // Shows the list F1..F<numFO> modally with objective atual selected (none when 0). Returns
  // the selected index + 1 on OK (0 when nothing is selected), -1 when closed otherwise.
  int Pede(int numFO, int atual);

  // The halves of Pede, for callers that show the dialog themselves.
  void Preenche(int numFO, int atual);
  int Selecao() const;  // selected index + 1; 0 when none

  QComboBox* ComboBox() const { return combo_; }
  QPushButton* OKBtn() const { return ok_; }

 private:
  QLabel* label_;
  QComboBox* combo_;
  QPushButton* ok_;
};

}  // namespace ternix
