#include "error_box.h"

#include <QDebug>
#include <QStringList>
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
  QString reason;
  try {
    std::rethrow_exception(error);
  } catch (const LumoraError& e) {
    text = FromUtf8(e.what());
    file = FromPath(e.path());
    reason = FromUtf8(e.reason());
  } catch (const std::bad_alloc&) {
    text = u"Out of memory"_s;
  } catch (const std::exception& e) {
    text = FromUtf8(e.what());
  } catch (...) {
    text = u"Unknown error"_s;
  }
  ErrorDescription description{ErrorBoxText(text), {}};
  // Texts such as "JPEG error #55" do not say which file, and "Cannot create file ..." does
  // not say why; the box does.
  QStringList details;
  if (!file.isEmpty() && !text.contains(file)) details << u"File: "_s + file;
  if (!reason.isEmpty()) details << u"Reason: "_s + reason;
  description.informativeText = details.join(u'\n');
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
