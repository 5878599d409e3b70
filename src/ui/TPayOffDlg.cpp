#include "ui/TPayOffDlg.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>

#include "procedures/TabPayOff.h"
#include "ui/Dialogos.h"

namespace ternix {

namespace {

constexpr int kAltura = 193;
constexpr int kBorda = 6;  // the given widths count the window frame
constexpr int kAlturaPainel = 41;
constexpr int kAlturaLinha = 25;
constexpr int kLarguraArea = 254;
constexpr int kAlturaArea = kAltura - kAlturaPainel - 26;  // the grids start at 26
constexpr int kMargemTexto = 8;                            // the padding of a cell around its text

int LarguraColuna(int numFO) {
  if (numFO == 2) return 70;
  if (numFO == 3) return 55;
  return 44;
}

QTableWidget* NovaGrelha(QWidget* parent, const char* nome) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(nome);
  g->setFrameShape(QFrame::NoFrame);
  // The small face of a dialog grid: six digits fit the narrowest columns.
  QFont f = g->font();
  f.setPixelSize(11);
  g->setFont(f);
  g->horizontalHeader()->setFont(f);
  g->verticalHeader()->setFont(f);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->horizontalHeader()->setFixedHeight(kAlturaLinha);
  g->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
  g->horizontalHeader()->setHighlightSections(false);
  g->verticalHeader()->setHighlightSections(false);
  g->setStyleSheet(
      "QHeaderView::section { background-color: silver; border: 1px solid gray; }"
      "QTableCornerButton::section { background-color: silver; border: 1px solid gray; }");
  g->hide();
  return g;
}

// The room of the cells a grid holds: its headers and every column and row (no frame).
QSize TamanhoNatural(const QTableWidget* g) {
  return {g->verticalHeader()->width() + g->horizontalHeader()->length(),
          g->horizontalHeader()->height() + g->verticalHeader()->length()};
}

QLabel* Titulo(QWidget* parent, const char* texto) {
  auto* l = new QLabel(texto, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

TPayOffDlg::TPayOffDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("PayOffDlg");
  setWindowTitle("Pay-Off tables");
  MolduraFixa(this);

  labelTernix_ = Titulo(this, "TERNIX Problem");
  labelTernix_->setGeometry(8, 6, 250, 18);
  gridPO2_ = NovaGrelha(this, "GridPO2");
  gridPO2_->setGeometry(8, 26, kLarguraArea, kAlturaArea);
  calculo_ = new QPushButton("Compute Pay-off table", this);
  calculo_->setObjectName("CalculoBtn");
  calculo_->setGeometry(38, 60, 190, 30);
  connect(calculo_, &QPushButton::clicked, this, &TPayOffDlg::CalculoBtnClick);

  labelRelax_ = Titulo(this, "Linear Relaxation of the problem");
  labelRelax_->setGeometry(268, 6, 254, 18);
  gridPO1_ = NovaGrelha(this, "GridPO1");
  gridPO1_->setGeometry(268, 26, kLarguraArea, kAlturaArea);

  painel_ = new QWidget(this);
  ok_ = new QPushButton("OK", painel_);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  DefineLargura(LarguraAmbas);
}

void TPayOffDlg::DefineLargura(int largura) {
  largura_ = largura;
  Dispoe();
}

// The given sizes hold up to four objectives; five or six, or long numbers, widen the grid
// areas (and the window with them) so that the whole tables stay in view, within the screen.
void TPayOffDlg::Dispoe() {
  const bool ambas = largura_ == LarguraAmbas;
  QSize area(kLarguraArea, kAlturaArea);
  for (const QTableWidget* g : {gridPO1_, gridPO2_})
    if (!g->isHidden() && (ambas || g == gridPO2_)) area = area.expandedTo(TamanhoNatural(g));
  if (const QScreen* ecra = QGuiApplication::primaryScreen()) {
    const QSize livre = ecra->availableGeometry().size() - QSize(40, 80);
    const int lados = ambas ? 2 : 1;
    const int extraW = largura_ - kBorda - lados * kLarguraArea;
    area = area.boundedTo(
        QSize((livre.width() - extraW) / lados, livre.height() - (kAltura - kAlturaArea)));
    area = area.expandedTo(QSize(kLarguraArea, kAlturaArea));
  }
  const int dx = area.width() - kLarguraArea, dy = area.height() - kAlturaArea;
  const int direita = 268 + dx;
  labelTernix_->setGeometry(8, 6, 250 + dx, 18);
  gridPO2_->move(8, 26);
  calculo_->move(38 + dx / 2, 60 + dy / 2);
  labelRelax_->setGeometry(direita, 6, 254 + dx, 18);
  gridPO1_->move(direita, 26);
  for (QTableWidget* g : {gridPO1_, gridPO2_}) g->resize(TamanhoNatural(g).boundedTo(area));
  setFixedSize(largura_ - kBorda + (ambas ? 2 * dx : dx), kAltura + dy);
}

void TPayOffDlg::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  painel_->setGeometry(0, height() - kAlturaPainel, width(), kAlturaPainel);
  ok_->setGeometry((width() - 75) / 2, 8, 75, 25);
}

void TPayOffDlg::MostraTabela(QTableWidget* grid, const Tabela& tabela, int numFO) {
  const int largura = LarguraColuna(numFO);
  grid->clear();
  grid->setRowCount(numFO);
  grid->setColumnCount(numFO);
  grid->horizontalHeader()->setDefaultSectionSize(largura);
  grid->verticalHeader()->setFixedWidth(largura);
  for (int i = 1; i <= numFO; ++i) {
    grid->setVerticalHeaderItem(i - 1, new QTableWidgetItem(QString("Opt %1").arg(i)));
    grid->setHorizontalHeaderItem(i - 1, new QTableWidgetItem(QString("F%1").arg(i)));
  }
  const QFontMetrics fm(grid->font());
  for (int j = 1; j <= numFO; ++j) {
    // A column is wider than the default only when one of its numbers needs it.
    int coluna = largura;
    for (int i = 1; i <= numFO; ++i) {
      auto* item = new QTableWidgetItem(QString::fromLatin1(TextoCelulaPayOff(tabela[i][j])));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setToolTip(item->text());
      grid->setItem(i - 1, j - 1, item);
      coluna = std::max(coluna, fm.horizontalAdvance(item->text()) + kMargemTexto);
    }
    grid->setColumnWidth(j - 1, coluna);
  }
  // The grid takes only the room of its cells; the dialog makes room for it.
  grid->show();
  Dispoe();
}

void TPayOffDlg::MostraInform_payOffs(const Session& s) {
  const int n = s.model.NumFO;
  const ProceduresState& p = s.proc;
  if (p.PayOffRelaxCalculado)
    MostraTabela(gridPO1_, p.PayOffRelax, n);
  else
    gridPO1_->hide();
  if (!p.PayOffCalculado) {
    gridPO2_->hide();
    calculo_->show();
    Dispoe();
    return;
  }
  calculo_->hide();
  Tabela f{};
  for (int k = 1; k <= MaxFO; ++k) f[k] = p.PayOff[k].f;
  MostraTabela(gridPO2_, f, n);
}

void TPayOffDlg::Mostra(const Session& s, int largura) {
  DefineLargura(largura);
  MostraInform_payOffs(s);
  exec();
}

void TPayOffDlg::CalculoBtnClick() {
  calculo_->hide();
  emit CalculaTabelaPayOff();
}

}  // namespace ternix
