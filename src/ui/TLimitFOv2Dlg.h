// The bounds on the criteria: one tab per objective with its switch and its bound.
#pragma once

#include <QDialog>

#include "session/Session.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace ternix {

class TLimitFOv2Dlg : public QDialog {
  Q_OBJECT

 public:
  // How the dialog was closed.
  enum Resultado { Cancelar = QDialog::Rejected, Inserir = 2, Limpar = 3 };

  explicit TLimitFOv2Dlg(QWidget* parent = nullptr);

  // Shows the dialog on the bounds in force, commits the edited bounds and returns whether
  // they changed (HA_Alteracao). Cancel, or a bound that is not a number, changes nothing.
  bool RecolheLimitacoes(Session& s);

  // The halves of RecolheLimitacoes, for callers that show the dialog themselves.
  void Preenche(Session& s);                 // working copies from the bounds in force
  bool Confirma(Session& s, int resultado);  // resultado: the dialog's result

  QTabBar* TabControl1() const { return tabs_; }
  QCheckBox* CheckBox1() const { return check_; }
  QLineEdit* Edit1() const { return edit_; }
  QPushButton* InsertBtn() const { return insert_; }
  QPushButton* ClearBtn() const { return clear_; }
  QPushButton* CancelBtn() const { return cancel_; }

  // Working copies while the dialog is open.
  Arr1<bool, MaxFO> FOLimitadaDlg{};
  vectorObj LimiteFODlg{};

 private:
  void TabControl1Change(int indice);
  bool GuardaSeparador();  // the shown tab into the working copies; false when not a number
  void MostraSeparador(int k);

  Session* s_ = nullptr;
  int tag_ = 1;  // the objective whose tab is shown
  QTabBar* tabs_;
  QCheckBox* check_;
  QLineEdit* edit_;
  QPushButton* insert_;
  QPushButton* clear_;
  QPushButton* cancel_;
};

}  // namespace ternix
