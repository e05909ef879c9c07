#pragma once
// Texts translated by their shape. Code without Qt (the core, lumora-make's option parser)
// has no tr(): it builds its texts in the program's own words, and they are translated
// where they are shown. Each known text is a pattern in which %1, %2 ... stand for what
// varies (a file name, a number, the text typed); the translation of the pattern gets the
// same values back.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <span>

namespace lumora {

class MessagePatterns {
 public:
  // `sources`: the texts with %1, %2 ... numbered from left to right, as lupdate collected
  // them in the translation context `context`.
  MessagePatterns(const char* context, std::span<const char* const> sources);

  // `text` in the user's language by the first pattern it fits, those with the most fixed
  // text first; nothing when it fits none. A text fits while no translation is installed
  // too, and then comes back as it is.
  std::optional<QString> Translate(const QString& text) const;

 private:
  struct Pattern {
    const char* source;
    QRegularExpression shape;  // the source with each %N as a group that takes anything
    QList<int> numbers;        // N of each group, left to right
    qsizetype fixedLength;     // the source's characters outside the %N
  };
  static Pattern MakePattern(const char* source);

  const char* context_;
  QList<Pattern> patterns_;
};

}  // namespace lumora
