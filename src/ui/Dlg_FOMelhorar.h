// The directional-search dialog: which objective to improve.
#pragma once

#include <QDialog>

#include "session/Session.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ternix {

class Dlg_FOMelhorar : public QDialog {
  Q_OBJECT

 public:
  explicit Dlg_FOMelhorar(QWidget* parent = nullptr);

  // Shows the list F1..Fn with the current direction (FOMelhorar) selected; returns the chosen
  // objective, or 0 when nothing valid was chosen ("Invalid function:" shown) or the window was
  // closed without OK.
  int PedeFOMelhorar(Session& s);

  // The halves of PedeFOMelhorar, for callers that show the dialog themselves.
  void Preenche(const Session& s);
  int Escolha(Session& s) const;  // after OK: the selection checked

  QComboBox* ComboBox() const { return combo_; }
  QPushButton* OKBtn() const { return ok_; }

 private:
  QLabel* label_;
  QComboBox* combo_;
  QPushButton* ok_;
};

}  // namespace ternix
