#include "error_box.h"

#include <QDebug>

#include "core_messages.h"
#include "prompts.h"
#include "qt_text.h"

namespace lumora {

void ShowError(QWidget* parent, std::exception_ptr error) noexcept {
  // Called from catch blocks and noexcept code: a box that cannot be shown is logged.
  try {
    const ErrorDescription description = DescribeTranslated(error);
    // The path in the details is the file system's bytes, which Qt takes as UTF-8 too.
    ShowMessageBox(parent, {QMessageBox::Critical, ProgramTitle(), FromUtf8(description.text),
                            FromUtf8(description.details), QMessageBox::Ok});
  } catch (...) {
    qCritical("Lumora: an error could not be shown");
  }
}

LumoraApplication::LumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LumoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowError(activeWindow(), std::current_exception());
    return false;
  }
}

}  // namespace lumora
