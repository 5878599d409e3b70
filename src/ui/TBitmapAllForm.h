// "Nondominated criterion points": every solution computed since the axes were set up, as a
// dot in its colour. The picture is only added to, never redrawn from data.
#pragma once

#include <QWidget>

#include "charts/BitmapAll.h"

namespace ternix {

struct Session;

class TBitmapAllForm : public QWidget {
  Q_OBJECT
 public:
  explicit TBitmapAllForm(const Session& s, QWidget* parent = nullptr);

  // Sizes the window for the session's problem, wipes the picture and draws the axes.
  void MinsMaxs_e_Eixos();
  // Plots f in colour cor on every panel (the list of last solutions decides the dot size).
  void desenhaPonto(const vectorObj& f, TColor cor);
  // The main window's button and menu item: show the window, or bring it to the front.
  void BitMapAllButtonClick();

  const AllPointsChart& chart() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Session& s_;
  AllPointsChart chart_;
};

}  // namespace ternix
