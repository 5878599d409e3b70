#include "ui/TSortDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ternix {

TSortDlg::TSortDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Sort...");
  auto* por = new QGroupBox("Sort by:", this);
  porIndice_ = new QRadioButton("Solution index", por);
  porFuncao_ = new QRadioButton(por);
  combo_ = new QComboBox(por);
  combo_->setEditable(false);
  auto* grupoPor = new QButtonGroup(this);
  grupoPor->addButton(porIndice_);
  grupoPor->addButton(porFuncao_);
  auto* linhaFuncao = new QHBoxLayout;
  linhaFuncao->addWidget(porFuncao_);
  linhaFuncao->addWidget(combo_, 1);
  auto* colunaPor = new QVBoxLayout(por);
  colunaPor->addWidget(porIndice_);
  colunaPor->addLayout(linhaFuncao);

  auto* sentido = new QGroupBox(this);
  ascendente_ = new QRadioButton("ascending", sentido);
  descendente_ = new QRadioButton("descending", sentido);
  auto* colunaSentido = new QVBoxLayout(sentido);
  colunaSentido->addWidget(ascendente_);
  colunaSentido->addWidget(descendente_);

  // Picking an objective in the list means sorting by it.
  connect(combo_, &QComboBox::activated, this, [this] { porFuncao_->setChecked(true); });

  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(ok_);
  botoes->addWidget(cancel_);

  auto* grupos = new QHBoxLayout;
  grupos->addWidget(por, 1);
  grupos->addWidget(sentido);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grupos);
  layout->addLayout(botoes);
  setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void TSortDlg::RecolheParamSort(int numFO, int& funcao, bool& Ascendente, bool& OK) {
  combo_->clear();
  for (int k = 1; k <= numFO; ++k) combo_->addItem(QString("F%1").arg(k));
  combo_->setCurrentIndex(0);
  porIndice_->setChecked(true);
  ascendente_->setChecked(true);
  OK = exec() == QDialog::Accepted;
  if (!OK) return;
  funcao = porIndice_->isChecked() ? 0 : combo_->currentText().mid(1).toInt();
  Ascendente = ascendente_->isChecked();
}

}  // namespace ternix
