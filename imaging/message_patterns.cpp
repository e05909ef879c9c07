#include "message_patterns.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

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

MessagePatterns::Pattern MessagePatterns::MakePattern(const char* source) {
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

MessagePatterns::MessagePatterns(const char* context, std::span<const char* const> sources)
    : context_(context) {
  for (const char* source : sources) patterns_ << MakePattern(source);
  // "Cannot write file %1: %2" is tried before "Cannot write file %1", which would take the
  // colon and the reason into the file name.
  std::stable_sort(patterns_.begin(), patterns_.end(), [](const Pattern& a, const Pattern& b) {
    return a.fixedLength > b.fixedLength;
  });
}

std::optional<QString> MessagePatterns::Translate(const QString& text) const {
  for (const Pattern& pattern : patterns_) {
    const QRegularExpressionMatch match = pattern.shape.match(text);
    if (!match.hasMatch()) continue;
    QStringList values(pattern.numbers.size());
    for (qsizetype group = 0; group < pattern.numbers.size(); ++group)
      values[pattern.numbers.at(group) - 1] = match.captured(group + 1);
    return Substitute(QCoreApplication::translate(context_, pattern.source), values);
  }
  return std::nullopt;
}

}  // namespace lumora
