#include "core_messages.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

constexpr char kContext[] = "lumora::CoreMessages";

// Every text of the core that a person sees, as the core writes it, with %1, %2 ... for
// what varies, numbered from left to right. A text changed in the core needs its row changed
// here: language_test makes the common ones for real and checks that they are translated.
constexpr const char* kSources[] = {
    // The gallery run and its progress, the totals of the gallery list.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "add some files first"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Processig file :%1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Added files:%1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Total size:%1kB"),
    // The thumbnail table's question.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "cooperate, please :) "),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Kolko stlpcov thumbnailov na stranku ?"),
    // Numbers typed by the user: the error, and its reason naming the field.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "'%1' is not a valid integer value"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "the thumbnail width is empty"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "the thumbnail height is empty"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "the thumbnail width is not a whole number"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "the thumbnail height is not a whole number"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The thumbnail width must be a whole number from 1 to %1, not %2"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The thumbnail height must be a whole number from 1 to %1, not %2"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "A thumbnail of %1 x %2 pixels cannot be made: each side must be from 1 "
                      "to %3"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "The number of columns must be at least 1, not %1"),
    // Files and pictures.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot open file %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot create file %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot write file %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot write file %1: %2"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot read file %1: %2"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Not a regular file"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "JPEG error #%1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The picture %1 declares %2 x %3 pixels, more than the %4 that can be "
                      "read"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The picture %1 declares %2 x %3 pixels stored in a way that needs more "
                      "than %4 MB to decode"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "Cannot read the picture %1: this program reads only JPEG pictures"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The picture %1 has %2 x %3 pixels: a JPEG copy cannot be made, as each "
                      "side must be from 1 to %4"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot start a worker thread"),
    // Any error, as it is put to a person.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "File: %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Reason: %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Out of memory"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Unknown error"),
};

struct Pattern {
  const char* source;
  QRegularExpression shape;  // the source with each %N as a group that takes anything
  QList<int> numbers;        // N of each group, left to right
  qsizetype fixedLength;     // the source's characters outside the %N
};

Pattern MakePattern(const char* source) {
  static const QRegularExpression placeholder(u"%([1-9])"_s);
  const QString text = QString::fromUtf8(source);
  Pattern pattern{source, {}, {}, 0};
  QString expression = u"^"_s;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
    const QString fixed = text.sliced(from, match.capturedStart() - from);
    expression += QRegularExpression::escape(fixed) + u"(.*)"_s;
    pattern.fixedLength += fixed.size();
    pattern.numbers << match.captured(1).toInt();
    from = match.capturedEnd();
  }
  const QString rest = text.sliced(from);
  expression += QRegularExpression::escape(rest) + u'$';
  pattern.fixedLength += rest.size();
  // A file name may hold any character, a line break too.
  pattern.shape =
      QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
  return pattern;
}

// The patterns with the most fixed text first: "Cannot write file %1: %2" is tried before
// "Cannot write file %1", which would take the colon and the reason into the file name.
const QList<Pattern>& Patterns() {
  static const QList<Pattern> patterns = [] {
    QList<Pattern> all;
    for (const char* source : kSources) all << MakePattern(source);
    std::stable_sort(all.begin(), all.end(), [](const Pattern& a, const Pattern& b) {
      return a.fixedLength > b.fixedLength;
    });
    return all;
  }();
  return patterns;
}

// `translation` with each %N replaced by values[N - 1], in one pass, so that a value that
// itself holds "%2" stays as it is.
QString Substitute(const QString& translation, const QStringList& values) {
  QString result;
  for (qsizetype i = 0; i < translation.size(); ++i) {
    const QChar c = translation.at(i);
    if (c == u'%' && i + 1 < translation.size()) {
      const int number = translation.at(i + 1).digitValue();
      if (number >= 1 && number <= values.size()) {
        result += values.at(number - 1);
        ++i;
        continue;
      }
    }
    result += c;
  }
  return result;
}

}  // namespace

QString TranslateCoreMessage(const QString& text) {
  for (const Pattern& pattern : Patterns()) {
    const QRegularExpressionMatch match = pattern.shape.match(text);
    if (!match.hasMatch()) continue;
    QStringList values(pattern.numbers.size());
    for (qsizetype group = 0; group < pattern.numbers.size(); ++group)
      values[pattern.numbers.at(group) - 1] = match.captured(group + 1);
    return Substitute(QCoreApplication::translate(kContext, pattern.source), values);
  }
  return text;
}

ErrorDescription DescribeTranslated(std::exception_ptr error) {
  return DescribeError(error, [](const std::string& text) {
    return TranslateCoreMessage(QString::fromStdString(text)).toStdString();
  });
}

}  // namespace lumora
