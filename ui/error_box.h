#pragma once
// The one place where a failed command reaches the user. Commands report failure by
// throwing; every handler runs through RunCommand (or Guarded), which shows the exception
// in a critical box titled "Lumora" and lets the program go on. LumoraApplication::notify
// is the backstop for anything that escapes a handler all the same. What the box says is
// DescribeError's (errors.h): its text, and the file and reason as the informative text.

#include <QApplication>
#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace lumora {

// Shows the error box. Never throws.
void ShowError(QWidget* parent, std::exception_ptr error) noexcept;

// Runs one command of the user interface; whatever it throws is shown in the error box.
template <typename Command>
void RunCommand(QWidget* parent, Command&& command) noexcept {
  try {
    std::forward<Command>(command)();
  } catch (...) {
    ShowError(parent, std::current_exception());
  }
}

// A slot for connect() that runs `handler` of `widget` as a command:
//   connect(button, &QPushButton::clicked, this, Guarded(this, &GeneratePage::createGallery));
template <typename Widget>
auto Guarded(Widget* widget, void (Widget::*handler)()) {
  return [widget, handler] { RunCommand(widget->window(), [&] { (widget->*handler)(); }); };
}

class LumoraApplication : public QApplication {
 public:
  LumoraApplication(int& argc, char** argv);
  // Shows an exception that escaped an event handler instead of ending the program.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace lumora
