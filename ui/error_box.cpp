#include "error_box.h"

#include <QDebug>
#include <new>

#include "errors.h"
#include "prompts.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

QString ErrorBoxText(const QString& errorText) {
  if (!errorText.isEmpty() && errorText.back() > u'.') return errorText + u'.';
  return errorText;
}

ErrorDescription DescribeError(std::exception_ptr error) {
  QString text;
  QString file;
  try {
    std::rethrow_exception(error);
  } catch (const LumoraError& e) {
    text = FromUtf8(e.what());
    file = FromPath(e.path());
  } catch (const std::bad_alloc&) {
    text = u"Out of memory"_s;
  } catch (const std::exception& e) {
    text = FromUtf8(e.what());
  } catch (...) {
    text = u"Unknown error"_s;
  }
  ErrorDescription description{ErrorBoxText(text), {}};
  // Texts such as "JPEG error #55" do not say which file; the box does.
  if (!file.isEmpty() && !text.contains(file)) description.informativeText = u"File: "_s + file;
  return description;
}

void ShowError(QWidget* parent, std::exception_ptr error) noexcept {
  // Called from catch blocks and noexcept code: a box that cannot be shown is logged.
  try {
    const ErrorDescription description = DescribeError(error);
    ShowMessageBox(parent, {QMessageBox::Critical, ProgramTitle(), description.text,
                            description.informativeText, QMessageBox::Ok});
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
