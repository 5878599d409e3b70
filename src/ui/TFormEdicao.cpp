#include "ui/TFormEdicao.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

#include "model/Edicao.h"
#include "model/Listagem.h"
#include "model/Numeros.h"
#include "model/Problema.h"
#include "session/Session.h"
#include "ui/QtPort.h"
#include "ui/TRandomDlg.h"
#include "ui/TVarDefDlg.h"

namespace ternix {

namespace {

constexpr int kColumnWidth = 45;
constexpr int kRowHeight = 16;

QString L1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }
std::string Latin1(const QString& t) { return t.toLatin1().toStdString(); }
std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString FromBytes(const std::string& path) { return QFile::decodeName(path.c_str()); }

// Tells the editor when the user starts to edit a cell: that is when the cell edited before
// is stored.
class DelegadoEdicao : public QStyledItemDelegate {
 public:
  DelegadoEdicao(QObject* parent, std::function<void(const QModelIndex&)> inicio,
                 QPointer<QWidget>& editor)
      : QStyledItemDelegate(parent), inicio_(std::move(inicio)), editor_(editor) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    inicio_(index);
    QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
    editor_ = e;
    return e;
  }

 private:
  std::function<void(const QModelIndex&)> inicio_;
  QPointer<QWidget>& editor_;
};

}  // namespace

// The grid: the header row and column are the table's headers, so they stay in view while
// the cells scroll; the corner shows the grid's name.
class GrelhaEdicao : public QTableWidget {
 public:
  explicit GrelhaEdicao(QWidget* parent) : QTableWidget(parent) {
    canto_ = new QLabel(this);
    canto_->setAlignment(Qt::AlignCenter);
    canto_->setAutoFillBackground(true);
    setCornerButtonEnabled(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
  }

  void SetCanto(const QString& t) { canto_->setText(t); }
  QString Canto() const { return canto_->text(); }

  // Puts the text being typed into its cell, as leaving the cell would.
  void TerminaEdicao() {
    if (!editor_) return;
    QWidget* e = editor_;
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
  }

  QPointer<QWidget> editor_;

 protected:
  void updateGeometries() override {
    QTableWidget::updateGeometries();
    const int f = frameWidth();
    canto_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    canto_->raise();
  }

 private:
  QLabel* canto_;
};

TFormEdicao::TFormEdicao(Session& s, QtPort& port, QWidget* parent)
    : QMainWindow(parent), s_(s), port_(port) {
  setObjectName("FormEdicao");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlag(Qt::Window);
  // One problem in the model: the main window waits while it is being edited.
  setWindowModality(Qt::WindowModal);
  CriaMenus();
  auto* central = new QWidget(this);
  auto* col = new QVBoxLayout(central);
  col->setContentsMargins(0, 0, 0, 0);
  grid_ = new GrelhaEdicao(central);
  grid_->setObjectName("StringGrid1");
  grid_->setItemDelegate(new DelegadoEdicao(
      grid_, [this](const QModelIndex& i) { IniciaEdicao(i.row() + 1, i.column() + 1); },
      grid_->editor_));
  grid_->hide();
  col->addWidget(grid_, 1);
  CriaPainel();
  col->addWidget(painel_);
  setCentralWidget(central);
  varDefDlg_ = new TVarDefDlg(port_, this);
  randomDlg_ = new TRandomDlg(this);
  resize(720, 440);
  MostraTitulo();
}

TFormEdicao::~TFormEdicao() = default;

QTableWidget* TFormEdicao::Grid() const { return grid_; }

void TFormEdicao::CriaMenus() {
  editMenu_ = menuBar()->addMenu("&Edit");
  funcERestr1_ =
      editMenu_->addAction("&Obj. functions and Constraints", this, &TFormEdicao::FuncERestr1Click);
  editMenu_->addAction("&Variables type", this, &TFormEdicao::Variablestype1Click);
  editMenu_->addSeparator();
  saveAs1_ =
      editMenu_->addAction("Save as ...", QKeySequence("Ctrl+S"), this, &TFormEdicao::SaveAs1Click);
  saveastext1_ = editMenu_->addAction("Save as text ...", this, &TFormEdicao::Saveastext1Click);
  editMenu_->addSeparator();
  quitEdit1_ = editMenu_->addAction("E&xit Edit", this, &TFormEdicao::QuitEdit1Click);

  insertMenu_ = menuBar()->addMenu("&Insert");
  insertMenu_->addAction("&Objective", this, &TFormEdicao::Objective1Click);
  insertMenu_->addAction("&Constraint", this, &TFormEdicao::Constraint1Click);
  insertMenu_->addAction("&Variable", this, &TFormEdicao::Variable1Click);
  deleteMenu_ = menuBar()->addMenu("&Delete");
  deleteMenu_->addAction("&Objective", this, &TFormEdicao::DelObjectivoClick);
  deleteMenu_->addAction("&Constraint", this, &TFormEdicao::DelConstraintClick);
  deleteMenu_->addAction("&Variable", this, &TFormEdicao::DelVariableClick);
}

void TFormEdicao::CriaPainel() {
  painel_ = new QWidget(this);
  auto* row = new QHBoxLayout(painel_);
  comutaBtn_ = new QPushButton("&Constraints", painel_);
  comutaBtn_->setObjectName("ComutaBtn");
  doneBtn_ = new QPushButton("&OK", painel_);
  doneBtn_->setObjectName("DoneBtn");
  randomBtn_ = new QPushButton("&Random", painel_);
  randomBtn_->setObjectName("RandomBtn");
  comutaBtn_->setMinimumWidth(130);
  connect(comutaBtn_, &QPushButton::clicked, this, &TFormEdicao::ComutaBtnClick);
  connect(doneBtn_, &QPushButton::clicked, this, &TFormEdicao::DoneBtnClick);
  connect(randomBtn_, &QPushButton::clicked, this, &TFormEdicao::RandomBtnClick);
  row->addWidget(comutaBtn_);
  row->addStretch();
  row->addWidget(doneBtn_);
  row->addStretch();
  row->addWidget(randomBtn_);
  for (QPushButton* b : {comutaBtn_, doneBtn_, randomBtn_}) b->hide();
}

void TFormEdicao::open(const std::string& fileName) {
  pathName_ = fileName;
  MostraTitulo();
  haAlteracoes_ = false;
}

void TFormEdicao::MostraTitulo() {
  setWindowTitle("Edit problem:    " + QFileInfo(FromBytes(pathName_)).fileName());
}

// --- Grids --------------------------------------------------------------------------------

void TFormEdicao::PreencheLinha(int r) {
  const Model& m = s_.model;
  grid_->setVerticalHeaderItem(r - 1, new QTableWidgetItem(L1(CabecalhoLinha(r))));
  for (int c = 1; c <= ColunasGrelha(m, modo_); ++c)
    grid_->setItem(r - 1, c - 1, new QTableWidgetItem(L1(TextoCelula(m, modo_, r, c))));
}

// Columns are 45 pixels wide unless their header needs more, so that names stay readable.
void TFormEdicao::MostraCabecalhos() {
  const Model& m = s_.model;
  const QFontMetrics fm(grid_->horizontalHeader()->font());
  const QString canto = L1(CabecalhoColuna(m, modo_, 0));
  grid_->SetCanto(canto);
  grid_->verticalHeader()->setMinimumWidth(
      std::max(fm.horizontalAdvance("Constr.:"), fm.horizontalAdvance(canto)) + 8);
  for (int c = 1; c <= ColunasGrelha(m, modo_); ++c) {
    const QString h = L1(CabecalhoColuna(m, modo_, c));
    grid_->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(h));
    grid_->setColumnWidth(c - 1, std::max(kColumnWidth, fm.horizontalAdvance(h) + 10));
  }
}

// Builds and fills the grid of a mode; nothing is being edited in it yet.
void TFormEdicao::MostraGrelha(int modo) {
  const Model& m = s_.model;
  grid_->TerminaEdicao();
  modo_ = modo;
  grid_->clear();
  grid_->setRowCount(LinhasGrelha(m, modo));
  grid_->setColumnCount(ColunasGrelha(m, modo));
  MostraCabecalhos();
  for (int r = 1; r <= LinhasGrelha(m, modo); ++r) PreencheLinha(r);
  // No access key on "Objective Functions": Alt+O is the OK button's.
  comutaBtn_->setText(modo == GrelhaFO ? "&Constraints" : "Objective Functions");
  linha_ = coluna_ = 0;
}

void TFormEdicao::MostraGrelhaAberta(bool aberta) {
  for (QAction* a : {funcERestr1_, saveAs1_, saveastext1_, quitEdit1_}) a->setEnabled(!aberta);
  for (QPushButton* b : {comutaBtn_, doneBtn_, randomBtn_}) b->setVisible(aberta);
  grid_->setVisible(aberta);
}

bool TFormEdicao::LeCelula(int row, int col) {
  if (row >= 1 && col >= 1) haAlteracoes_ = true;
  QTableWidgetItem* it = grid_->item(row - 1, col - 1);
  const std::string text = it ? Latin1(it->text()) : std::string();
  return ::ternix::LeCelula(s_.model, modo_, row, col, text);
}

bool TFormEdicao::LeCelulaFO(int row, int col) {
  return modo_ == GrelhaFO ? LeCelula(row, col) : true;
}

bool TFormEdicao::LeCelulaRestr(int row, int col) {
  return modo_ == GrelhaRestr ? LeCelula(row, col) : true;
}

void TFormEdicao::IniciaEdicao(int row, int col) {
  if (row == linha_ && col == coluna_) return;
  const bool ok = LeCelula(linha_, coluna_);
  // The new cell becomes the current one even after a refusal: what is typed in it next must
  // reach the model when the user moves on.
  linha_ = row;
  coluna_ = col;
  if (!ok) port_.Information(kValorInvalido);
}

bool TFormEdicao::GuardaCelulaActual() {
  if (modo_ == SemGrelha) return true;
  grid_->TerminaEdicao();
  if (LeCelula(linha_, coluna_)) return true;
  port_.Information(kValorInvalido);
  return false;
}

void TFormEdicao::FuncERestr1Click() {
  MostraGrelha(GrelhaFO);
  MostraGrelhaAberta(true);
}

void TFormEdicao::ComutaBtnClick() {
  if (!GuardaCelulaActual()) return;
  MostraGrelha(modo_ == GrelhaFO ? GrelhaRestr : GrelhaFO);
}

void TFormEdicao::DoneBtnClick() {
  if (!GuardaCelulaActual()) return;
  modo_ = SemGrelha;
  linha_ = coluna_ = 0;
  MostraGrelhaAberta(false);
}

// --- Insert and delete --------------------------------------------------------------------

void TFormEdicao::Objective1Click() {
  grid_->TerminaEdicao();
  if (!InsereObjectivo(s_.model)) {
    port_.Information(kMaisFO);
    return;
  }
  haAlteracoes_ = true;
  if (modo_ == GrelhaFO) {
    grid_->setRowCount(s_.model.NumFO);
    PreencheLinha(s_.model.NumFO);
  } else if (modo_ == GrelhaRestr && GuardaCelulaActual()) {
    MostraGrelha(GrelhaFO);
  }
}

void TFormEdicao::Constraint1Click() {
  grid_->TerminaEdicao();
  if (!InsereRestricao(s_.model)) {
    port_.Information(kMaisRestr);
    return;
  }
  haAlteracoes_ = true;
  if (modo_ == GrelhaRestr) {
    grid_->setRowCount(s_.model.NumRestr);
    PreencheLinha(s_.model.NumRestr);
  } else if (modo_ == GrelhaFO && GuardaCelulaActual()) {
    MostraGrelha(GrelhaRestr);
  }
}

void TFormEdicao::Variable1Click() {
  if (s_.model.NumVars >= MaxVars) {
    port_.Information(kMaisVars);
    return;
  }
  if (!GuardaCelulaActual()) return;
  InsereVariavel(s_.model);
  haAlteracoes_ = true;
  if (modo_ != SemGrelha) MostraGrelha(modo_);
}

// The index typed in the "Delete..." box; 0 when cancelled or not an integer.
int TFormEdicao::PedeIndice(const char* prompt) {
  std::string text = "0";
  if (!port_.InputBox("Delete...", prompt, text)) return 0;
  return IndiceApagar(text);
}

void TFormEdicao::DelObjectivoClick() {
  if (!GuardaCelulaActual()) return;
  if (!ApagaObjectivo(s_.model, PedeIndice("Objective Function index:"))) return;
  haAlteracoes_ = true;
  if (modo_ != SemGrelha) MostraGrelha(GrelhaFO);
}

void TFormEdicao::DelConstraintClick() {
  if (!GuardaCelulaActual()) return;
  if (!ApagaRestricao(s_.model, PedeIndice("Constraint index:"))) return;
  haAlteracoes_ = true;
  if (modo_ != SemGrelha) MostraGrelha(GrelhaRestr);
}

void TFormEdicao::DelVariableClick() {
  if (!GuardaCelulaActual()) return;
  if (!ApagaVariavel(s_.model, PedeIndice("Variable index:"))) return;
  haAlteracoes_ = true;
  if (modo_ != SemGrelha) MostraGrelha(modo_);
}

// --- Variables and random fill ------------------------------------------------------------

void TFormEdicao::Variablestype1Click() {
  grid_->TerminaEdicao();
  if (varDefDlg_->Executa(s_.model)) haAlteracoes_ = true;
  if (modo_ != SemGrelha) MostraCabecalhos();  // names may have changed
}

void TFormEdicao::RandomBtnClick() {
  if (modo_ == SemGrelha) return;
  grid_->TerminaEdicao();
  const Model& m = s_.model;
  const int x = std::max(grid_->currentColumn(), 0) + 1;
  const int y = std::max(grid_->currentRow(), 0) + 1;
  const int rhs = m.NumVars + 2;
  const bool colunaRHS = modo_ == GrelhaRestr && x == rhs;
  if (x == m.NumVars + 1) {
    port_.Information(kNaoNumerica);
    return;
  }
  const char* segundo = modo_ == GrelhaFO ? "for current row"
                        : colunaRHS       ? "for all RHS values"
                                          : "for current row (except RHS)";
  randomDlg_->PreparaObjecto(segundo, !colunaRHS);
  if (colunaRHS) randomDlg_->PoeSuperiorR1(FormataNumero(SomaCoeficientes(m, y)));
  if (!randomDlg_->Executa()) return;
  FaixasAleatorias faixas;
  const std::string erro = LeFaixas(randomDlg_->Textos(), faixas);
  if (!erro.empty()) {
    // Conversion errors are the platform's error box; the other refusals are plain notes.
    if (erro.front() == '\'')
      port_.Error(erro);
    else
      port_.Information(erro);
    return;
  }
  std::mt19937_64 rng(std::chrono::system_clock::now().time_since_epoch().count());
  haAlteracoes_ = true;
  const auto cells = CelulasAleatorias(m, modo_, randomDlg_->Objecto(), x, y);
  const auto textos = PreencheAleatorio(s_.model, modo_, cells, faixas, rng);
  for (std::size_t n = 0; n < cells.size(); ++n)
    if (QTableWidgetItem* it = grid_->item(cells[n].r - 1, cells[n].c - 1))
      it->setText(L1(textos[n]));
}

// --- Save and leave -----------------------------------------------------------------------

bool TFormEdicao::ConfirmaSobreposicao(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  const std::string text = "OK to overwrite " + Bytes(path);
  return port_.Message(MsgType::Confirmation, text, mbYes | mbNo | mbCancel) == mbYes;
}

namespace {

// The path without its extension: what the save dialogs propose.
QString SemExtensao(const std::string& path) {
  const QFileInfo f(FromBytes(path));
  const QString dir = f.path() == "." ? QString() : f.path() + "/";
  return dir + f.completeBaseName();
}

}  // namespace

// True when the file was written. A failed write keeps the editor's path and its changes
// pending, so that closing still asks to save them.
bool TFormEdicao::GravaComo() {
  QString path;
  if (!port_.AskSaveFile("Save As", "ORDAL Data (*.mip)", "mip", SemExtensao(pathName_), path))
    return false;
  if (!ConfirmaSobreposicao(path)) return false;
  const WriteResult r = GravaProblema(Bytes(path), s_.model);
  if (!r.ok) {
    port_.Error(r.error);
    return false;
  }
  pathName_ = Bytes(path);
  s_.model.FicheiroProblema = pathName_;
  MostraTitulo();
  haAlteracoes_ = false;
  return true;
}

void TFormEdicao::SaveAs1Click() { GravaComo(); }

void TFormEdicao::Saveastext1Click() {
  QString path;
  if (!port_.AskSaveFile(QString::fromLatin1("Save as text. Don\xB4t forget to save as data!"),
                         "Text File (*.txt)", "txt", SemExtensao(pathName_), path))
    return;
  if (!ConfirmaSobreposicao(path)) return;
  const WriteResult r = ListaProblema(Bytes(path), s_.model);
  if (!r.ok) port_.Error(r.error);
}

void TFormEdicao::QuitEdit1Click() {
  // The problem is installed only once the window really closed.
  if (close()) emit Instala();
}

void TFormEdicao::closeEvent(QCloseEvent* e) {
  // A cell still open in the grid reaches the model before the question about changes.
  if (!GuardaCelulaActual()) {
    e->ignore();
    return;
  }
  if (haAlteracoes_) {
    const std::string name = Latin1(QFileInfo(FromBytes(pathName_)).fileName());
    const MsgButton a = port_.Message(MsgType::Confirmation, "Save changes to " + name + "?",
                                      mbYes | mbNo | mbCancel);
    // A save cancelled or failed keeps the window open: the changes would be lost otherwise.
    if (a == mbCancel || (a == mbYes && !GravaComo())) {
      e->ignore();
      return;
    }
    if (a == mbNo) s_.model.FicheiroProblema = "Untitled";  // the model no longer matches it
  }
  e->accept();
}

}  // namespace ternix
