#include "ui/ConvertingDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternix {

ConvertingDlg::ConvertingDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ConvertingDlg");
  setWindowTitle("...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Modal while shown, so that only Cancel takes input while the conversion lets events run.
  setModal(true);
  setCursor(Qt::WaitCursor);
  auto* texto = new QLabel("Converting...", this);
  barra_ = new QProgressBar(this);
  barra_->setTextVisible(false);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setDefault(true);
  cancel_->setCursor(Qt::ArrowCursor);
  connect(cancel_, &QPushButton::clicked, this, [this] { cancela_ = true; });
  auto* coluna = new QVBoxLayout(this);
  coluna->addWidget(texto);
  coluna->addWidget(barra_);
  coluna->addWidget(cancel_, 0, Qt::AlignHCenter);
  setFixedSize(260, 110);
}

void ConvertingDlg::Comeca(int maximo) {
  cancela_ = false;
  barra_->setRange(0, maximo);
  barra_->setValue(0);
  show();
  raise();
}

void ConvertingDlg::Progresso(int posicao) {
  if (posicao <= barra_->maximum()) barra_->setValue(posicao);
}

void ConvertingDlg::Termina() { hide(); }

void ConvertingDlg::reject() { cancela_ = true; }

}  // namespace ternix
