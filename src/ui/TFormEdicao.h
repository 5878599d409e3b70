// The problem editor: a window over the model with a grid of the objectives or of the
// constraints, the variable definition and random fill dialogs, insert and delete commands,
// and saving the problem as a .mip file or as a text listing. Every stored cell changes the
// model at once; leaving by "E&xit Edit" asks the main window to install the problem.
#pragma once

#include <QMainWindow>
#include <string>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

namespace ternix {

struct Session;
class QtPort;
class GrelhaEdicao;
class TRandomDlg;
class TVarDefDlg;

class TFormEdicao : public QMainWindow {
  Q_OBJECT

 public:
  // The window belongs to parent (the main window) and is destroyed when it closes.
  TFormEdicao(Session& s, QtPort& port, QWidget* parent = nullptr);
  ~TFormEdicao() override;

  // Starts work on a file: its path (or "Untitled"), the caption, no changes yet.
  void open(const std::string& fileName);

  // Store grid cell (row, column) into the model; true when valid or a header.
  bool LeCelulaFO(int row, int col);
  bool LeCelulaRestr(int row, int col);

  int Modo() const { return modo_; }
  bool HaAlteracoes() const { return haAlteracoes_; }
  const std::string& PathName() const { return pathName_; }
  // Row and column of the last cell the user started to edit; (0, 0) when none.
  int CelulaActualLinha() const { return linha_; }
  int CelulaActualColuna() const { return coluna_; }

  // Grid cell (row, column) counts from 1 as the model does; row and column 0 are headers.
  QTableWidget* Grid() const;
  QPushButton* ComutaBtn() const { return comutaBtn_; }
  QPushButton* DoneBtn() const { return doneBtn_; }
  QPushButton* RandomBtn() const { return randomBtn_; }
  QMenu* EditMenu() const { return editMenu_; }
  QMenu* InsertMenu() const { return insertMenu_; }
  QMenu* DeleteMenu() const { return deleteMenu_; }
  QAction* FuncERestr1() const { return funcERestr1_; }
  QAction* SaveAs1() const { return saveAs1_; }
  QAction* Saveastext1() const { return saveastext1_; }
  QAction* QuitEdit1() const { return quitEdit1_; }
  TVarDefDlg* VarDefDlg() const { return varDefDlg_; }
  TRandomDlg* RandomDlg() const { return randomDlg_; }

 signals:
  // "E&xit Edit" closed the window: the problem in the model is to be installed.
  void Instala();

 public slots:
  void FuncERestr1Click();
  void ComutaBtnClick();
  void DoneBtnClick();
  void RandomBtnClick();
  void Variablestype1Click();
  void SaveAs1Click();
  void Saveastext1Click();
  void QuitEdit1Click();
  void Objective1Click();
  void Constraint1Click();
  void Variable1Click();
  void DelObjectivoClick();
  void DelConstraintClick();
  void DelVariableClick();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CriaMenus();
  void CriaPainel();
  void MostraTitulo();
  void MostraGrelha(int modo);
  void PreencheLinha(int r);
  void MostraCabecalhos();
  void MostraGrelhaAberta(bool aberta);
  // The grid's way of telling that the user starts to edit cell (row, column).
  void IniciaEdicao(int row, int col);
  // Stores the current cell with the reader of the mode; "Invalid value" when refused.
  bool GuardaCelulaActual();
  bool LeCelula(int row, int col);
  int PedeIndice(const char* prompt);
  bool GravaComo();
  bool ConfirmaSobreposicao(const QString& path);

  Session& s_;
  QtPort& port_;
  std::string pathName_ = "Untitled";
  bool haAlteracoes_ = false;
  int modo_ = 0;
  int linha_ = 0;
  int coluna_ = 0;

  GrelhaEdicao* grid_ = nullptr;
  QWidget* painel_ = nullptr;
  QPushButton* comutaBtn_ = nullptr;
  QPushButton* doneBtn_ = nullptr;
  QPushButton* randomBtn_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* insertMenu_ = nullptr;
  QMenu* deleteMenu_ = nullptr;
  QAction* funcERestr1_ = nullptr;
  QAction* saveAs1_ = nullptr;
  QAction* saveastext1_ = nullptr;
  QAction* quitEdit1_ = nullptr;
  TVarDefDlg* varDefDlg_ = nullptr;
  TRandomDlg* randomDlg_ = nullptr;
};

}  // namespace ternix
