#pragma once
// The core's texts in the user's language: its errors and their reasons, the progress line,
// the totals, the information boxes and the column question. The core has no Qt and so no
// tr(); it writes its texts in the program's own words, and they are translated here as
// they reach a window, by their shape. Each known text is a pattern in which %1, %2 ...
// stand for what varies (a file name, a number, the text typed); the translation of the
// pattern gets the same values back. A text that fits no pattern (the system's reason for a
// failure, a text already translated) is returned as it is, and so is every text while no
// translation is installed.

#include <QString>
#include <exception>

#include "errors.h"

namespace lumora {

QString TranslateCoreMessage(const QString& text);

// DescribeError with every text in the user's language: what a window shows of a failure.
ErrorDescription DescribeTranslated(std::exception_ptr error);

}  // namespace lumora
