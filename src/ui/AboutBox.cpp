#include "ui/AboutBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Dialogos.h"

namespace ternix {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  MolduraFixa(this);

  auto* quadro = new QFrame(this);
  quadro->setFrameShape(QFrame::StyledPanel);
  quadro->setFrameShadow(QFrame::Sunken);
  auto* nome = new QLabel("TERNIX", quadro);
  QFont grande = nome->font();
  grande.setBold(true);
  grande.setPointSize(grande.pointSize() + 6);
  nome->setFont(grande);
  nome->setAlignment(Qt::AlignCenter);
  auto* titulo =
      new QLabel("Interactive tools for Mixed-Integer Linear Programming (TERNIX)", quadro);
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);
  titulo->setWordWrap(true);
  titulo->setAlignment(Qt::AlignCenter);
  auto* versao = new QLabel("Version 2.1 (2015)", quadro);
  versao->setAlignment(Qt::AlignCenter);

  auto* dentro = new QVBoxLayout(quadro);
  dentro->setContentsMargins(16, 16, 16, 16);
  dentro->addWidget(nome);
  dentro->addSpacing(8);
  dentro->addWidget(titulo);
  dentro->addSpacing(8);
  dentro->addWidget(versao);

  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(ok_);
  botoes->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(quadro);
  layout->addLayout(botoes);
  setFixedSize(320, 210);
}

}  // namespace ternix
