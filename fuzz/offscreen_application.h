#pragma once
// The application object the preview targets draw under, as the program draws under its own.

#include <QGuiApplication>
#include <QString>

namespace lumora::fuzz {

// Made on the first call, offscreen so that no display is needed, and never destroyed: Qt's
// own objects outlive the last input. Qt's warnings about the broken inputs it is handed
// (tens of thousands in a run, such as "QImage::setColor: Index out of bound") are dropped;
// a fatal message still aborts.
inline void StartOffscreenApplication() {
  static const bool started = [] {
    static int argc = 1;
    static char name[] = "lumora_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QGuiApplication(argc, argv);
    return true;
  }();
  static_cast<void>(started);
}

}  // namespace lumora::fuzz
