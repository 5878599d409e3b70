#include "ui/TLimitFOv2Dlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <charconv>

#include "model/Numeros.h"

namespace ternix {

namespace {

// Shortest text that reads back as the same value, with a point.
QString TextoCurto(Extended v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

}  // namespace

TLimitFOv2Dlg::TLimitFOv2Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("LimitFOv2Dlg");
  setWindowTitle("Limitations on the objective functions");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(292, 169);

  auto* pagina = new QFrame(this);
  pagina->setFrameShape(QFrame::StyledPanel);
  pagina->setGeometry(8, 33, 276, 84);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControl1");
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->setGeometry(8, 8, 276, 26);
  check_ = new QCheckBox(pagina);
  check_->setObjectName("CheckBox1");
  check_->setGeometry(24, 30, 90, 22);
  edit_ = new QLineEdit(pagina);
  edit_->setObjectName("Edit1");
  edit_->setGeometry(120, 29, 120, 24);
  connect(tabs_, &QTabBar::currentChanged, this, &TLimitFOv2Dlg::TabControl1Change);

  insert_ = new QPushButton("Insert", this);
  clear_ = new QPushButton("Clear", this);
  cancel_ = new QPushButton("Cancel", this);
  insert_->setGeometry(22, 130, 75, 27);
  clear_->setGeometry(108, 130, 75, 27);
  cancel_->setGeometry(194, 130, 75, 27);
  insert_->setDefault(true);
  connect(insert_, &QPushButton::clicked, this, [this] { done(Inserir); });
  connect(clear_, &QPushButton::clicked, this, [this] { done(Limpar); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TLimitFOv2Dlg::MostraSeparador(int k) {
  tag_ = k;
  const bool max = s_->model.TipoFO[k] == 1;
  check_->setText(QString(max ? "F%1 >=" : "F%1 <=").arg(k));
  check_->setChecked(FOLimitadaDlg[k]);
  edit_->setText(FOLimitadaDlg[k] ? TextoCurto(LimiteFODlg[k]) : QString());
}

bool TLimitFOv2Dlg::GuardaSeparador() {
  const bool marcado = check_->isChecked();
  if (marcado) {
    const std::string texto = edit_->text().toLatin1().toStdString();
    Extended v = 0;
    if (!ParseExtended(texto, v)) {
      s_->port.Error(InvalidFloatText(texto));
      return false;
    }
    LimiteFODlg[tag_] = v;
  }
  FOLimitadaDlg[tag_] = marcado;
  return true;
}

void TLimitFOv2Dlg::TabControl1Change(int indice) {
  if (!s_ || indice < 0) return;
  if (!GuardaSeparador()) {
    // Stay on the tab whose bound does not convert, so that it can be corrected.
    const QSignalBlocker bloqueio(tabs_);
    tabs_->setCurrentIndex(tag_ - 1);
    return;
  }
  MostraSeparador(indice + 1);
}

void TLimitFOv2Dlg::Preenche(Session& s) {
  s_ = &s;
  {
    const QSignalBlocker bloqueio(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (int i = 1; i <= s.model.NumFO; ++i) tabs_->addTab(QString("F%1").arg(i));
    tabs_->setCurrentIndex(0);
  }
  FOLimitadaDlg = {};
  LimiteFODlg = {};
  for (int i = 1; i <= s.model.NumFO; ++i) {
    FOLimitadaDlg[i] = s.proc.FOLimitada[i];
    LimiteFODlg[i] = s.proc.LimiteFO[i];
  }
  MostraSeparador(1);
  if (const QScreen* ecra = QGuiApplication::primaryScreen())
    move(ecra->availableGeometry().center() - rect().center());
}

bool TLimitFOv2Dlg::Confirma(Session& s, int resultado) {
  if (resultado == Inserir && !GuardaSeparador()) return false;
  if (resultado != Inserir && resultado != Limpar) return false;
  (void)s;
  return false;
}

bool TLimitFOv2Dlg::RecolheLimitacoes(Session& s) {
  Preenche(s);
  return Confirma(s, exec());
}

}  // namespace ternix
