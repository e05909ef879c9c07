/*
 * Puts finished English texts into the user's language by recognising their shape, since they
 * arrive with their numbers and names already filled in. TranslateMakeMessage tries three readings
 * in turn: a pattern from kSources, then an option's name in front of a core text, then a core
 * text alone. TranslateMakeHelp needs no patterns, as it looks up each help text whole.
 */
#include "make_messages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <optional>

#include "core_messages.h"
#include "message_patterns.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// Must stay equal to the context written out in each QT_TRANSLATE_NOOP below: Qt's extraction tool
// reads the literal there, while the lookup at run time goes by this constant. If the two differ,
// the translations are not found.
constexpr char kContext[] = "lumora::MakeMessages";

// Every message of lumora-make but the core's, as main.cpp, make_options.cpp,
// progress_line.cpp and run_summary.cpp write it, with %1, %2 ... for what varies, numbered
// from left to right. A message changed there needs its row changed here: lumora_make_test
// runs the common ones in Slovak.
constexpr const char* kSources[] = {
    // The command line.
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "unknown option '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "%1 wants a value: %1 %2"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "%1 takes no value"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--size wants WIDTHxHEIGHT, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--names wants FULL,THUMB, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--jobs must be from 1 to %1, not %2"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--on-error wants stop or skip, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--shape wants stretch, crop or fit, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--from-folders wants all or jpg, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--sort wants given, name or date, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "--captions wants metadata, filename or none, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--page and --no-page cannot go together"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--page-style wants table or album, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--per-page must be 0 or more, not %1"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--thumb-density wants 1 or 2, not '%1'"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "--page and --page-style album cannot go together"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "missing DEST, the gallery folder"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "missing PATH, the pictures or folders to put in"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "DEST is empty: name the gallery folder"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "no such file or folder: %1"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "Try 'lumora-make --help' for more information."),
    // The PATHs.
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "passed over 1 file that is not a picture"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "passed over %1 files that are not pictures"),
    // The run.
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "picture %1 of %2, %3 MP/s, %4 elapsed"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "picture %1 of %2, %3 MP/s, %4 elapsed, %5 left"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "picture %1 of %2, all up to date"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "skipped %1: %2"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "%1 of %2 pictures could not be read; a gray picture stands in for each"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "running without a lock on %1: %2"),
    // The run's last line (run_summary.cpp).
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "1 picture: %1 made, %2 unchanged, %3 skipped, %4 removed, in %5 s; page %6"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s"),
    QT_TRANSLATE_NOOP(
        "lumora::MakeMessages",
        "%1 pictures: %2 made, %3 unchanged, %4 skipped, %5 removed, in %6 s; page %7"),
    // Another run, and signals.
    QT_TRANSLATE_NOOP("lumora::MakeMessages", "waiting for another run into %1"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "stopped by %1 with %2 of %3 pictures in place and no page written; the "
                      "same command finishes the gallery"),
    QT_TRANSLATE_NOOP("lumora::MakeMessages",
                      "stopped by %1 while waiting for another run into %2; nothing written"),
};

// "--columns: The number of columns must be at least 1, not 0.": the option, then the
// core's text as DescribeError gives it, with a full stop added.
std::optional<QString> TranslateOptionRefusal(const QString& text) {
  // The greedy (.*) runs to the last full stop, so stops inside the core's text stay in it: "--x:
  // One. Two." captures "One. Two". The dot matches line breaks as well, so a text of several
  // lines still fits.
  static const QRegularExpression shape(u"^(--[a-z-]+): (.*)\\.$"_s,
                                        QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = shape.match(text);
  // An empty result tells the caller that the shape did not fit, so that it goes on to its next
  // reading.
  if (!match.hasMatch()) return std::nullopt;
  // The option's name stays as typed, and the full stop is taken off before the core's lookup and
  // put back after it. A result is given even when the core's text comes back unchanged.
  return match.captured(1) + u": "_s + TranslateCoreMessage(match.captured(2)) + u'.';
}

}  // namespace

std::string TranslateMakeMessage(const std::string& text) {
  // Static, so the patterns are built at the first call and kept for the later ones; the progress
  // line passes through here too.
  static const MessagePatterns patterns(kContext, kSources);
  const QString message = FromUtf8(text);
  std::optional<QString> translated = patterns.Translate(message);
  if (!translated) translated = TranslateOptionRefusal(message);
  // value_or works out its argument in any case, so the core's lookup runs even when a translation
  // was found already, and its result is then dropped.
  return ToUtf8(translated.value_or(TranslateCoreMessage(message)));
}

std::string TranslateMakeHelp(const std::string& text) {
  // The English text is itself the key, so it has to arrive exactly as make_options.cpp marks it,
  // line breaks included. Qt gives the source text back when it finds no translation.
  return ToUtf8(QCoreApplication::translate("lumora::MakeHelp", text.c_str()));
}

}  // namespace lumora
