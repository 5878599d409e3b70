// Fonts need a GUI application; the tests draw offscreen even when discovered without one.
#pragma once

#include <QGuiApplication>

namespace ternix {

inline QGuiApplication& ChartsTestApp() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char arg0[] = "charts_test";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

}  // namespace ternix
