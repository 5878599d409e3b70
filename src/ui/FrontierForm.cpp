#include "ui/FrontierForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "model/Numeros.h"
#include "search/Frontier.h"

namespace ternix {

namespace {

QString Segundos(double ms) { return QString::number(ms / 1000.0, 'f', 1) + " s"; }

}  // namespace

FrontierForm::FrontierForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName("FrontierForm");
  setWindowTitle("Nondominated set");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* g = new QGridLayout(this);
  g->setContentsMargins(16, 12, 16, 12);
  g->setHorizontalSpacing(12);
  const auto linha = [&](int r, const char* texto) {
    g->addWidget(new QLabel(texto, this), r, 0);
    auto* valor = new QLabel("0", this);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setMinimumWidth(90);
    g->addWidget(valor, r, 1);
    return valor;
  };
  pontos_ = linha(0, "Points found:");
  subproblemas_ = linha(1, "Subproblems solved:");
  tempo_ = linha(2, "Elapsed time:");
  relatorio_ = new QLabel(this);
  relatorio_->setWordWrap(true);
  relatorio_->setMinimumWidth(260);
  g->addWidget(relatorio_, 3, 0, 1, 2);
  stop_ = new QPushButton("Stop", this);
  g->addWidget(stop_, 4, 0, 1, 2, Qt::AlignHCenter);
  connect(stop_, &QPushButton::clicked, this, &FrontierForm::StopClick);
  tique_.setInterval(250);
  connect(&tique_, &QTimer::timeout, this,
          [this] { tempo_->setText(Segundos(static_cast<double>(relogio_.elapsed()))); });
}

void FrontierForm::Comeca() {
  parado_ = false;
  correndo_ = true;
  relogio_.start();
  pontos_->setText("0");
  subproblemas_->setText("0");
  tempo_->setText(Segundos(0));
  relatorio_->setText("Enumerating the nondominated points...");
  stop_->setText("Stop");
  stop_->setEnabled(true);
  tique_.start();
  // Where it opens is the main window's placement rule (beside it, clear of its menus).
  adjustSize();
  show();
  raise();
}

void FrontierForm::Progresso(int pontos, long subproblemas) {
  pontos_->setText(QString::number(pontos));
  subproblemas_->setText(QString::number(subproblemas));
  tempo_->setText(Segundos(static_cast<double>(relogio_.elapsed())));
}

void FrontierForm::Fim(const FrontierResult& r) {
  correndo_ = false;
  tique_.stop();
  Progresso(static_cast<int>(r.points.size()), r.subproblems);
  tempo_->setText(Segundos(r.timeMs));
  const QString n = QString::number(r.points.size());
  const QString quanto = r.points.size() == 1 ? "1 nondominated point" : n + " nondominated points";
  QString texto;
  switch (r.end) {
    case FrontierEnd::Complete:
      texto = quanto + " found in " + Segundos(r.timeMs) + ": the set is complete.";
      break;
    case FrontierEnd::Stopped:
    case FrontierEnd::TimeLimit:
      texto = quanto + " found in " + Segundos(r.timeMs) +
              " before Stop: the set is incomplete (every point kept is nondominated).";
      break;
    case FrontierEnd::Unproven:
      texto = quanto + " found in " + Segundos(r.timeMs) +
              ": the set may be incomplete, lp_solve could not solve parts of a subproblem "
              "soundly.";
      break;
    case FrontierEnd::Refused:
      texto = QString::fromLatin1(r.refusal.c_str());
      break;
  }
  relatorio_->setText(texto);
  stop_->setText("Close");
  stop_->setEnabled(true);  // Stop disabled it
  adjustSize();
}

void FrontierForm::StopClick() {
  if (correndo_) {
    parado_ = true;
    stop_->setEnabled(false);
    emit stopPressed();
    return;
  }
  hide();
}

}  // namespace ternix
