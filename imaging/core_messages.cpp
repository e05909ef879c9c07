/*
 * Puts texts that the core has already composed, values filled in, into the user's language by
 * finding the pattern each was made from. The table of patterns is only marked for translation:
 * QT_TRANSLATE_NOOP leaves a literal as it is, and the lookup happens at run time.
 * TranslateCoreMessage holds the one MessagePatterns object built from that table, and falls back
 * to the text it was given. DescribeTranslated hands the same function to DescribeError as a
 * callback, so errors and plain messages go through the same table and the same fallback.
 */
#include "core_messages.h"

#include <QCoreApplication>

#include "message_patterns.h"

namespace lumora {
namespace {

// Must stay equal to the context spelled out in the rows below. The macro needs a literal there,
// because Qt's lupdate reads the source text and files each row under that context, while the
// lookup at run time is given this constant. If the two differed, translations would be filed
// under one name and sought under another.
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
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "A display copy of at most %1 pixels cannot be made: its longest side "
                      "must be from 1 to %2"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The view copies' longest side must be from 0 to %1, not %2"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "The thumbnail density must be 1 or 2, not %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "Thumbnails of %1 x %2 at density %3 would be larger than %4 pixels a side"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "The album's file %1 is missing"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "The number of columns must be at least 1, not %1"),
    // The names of the outputs.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "The destination folder is empty"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The name of the full-size files cannot be '%1': it must not be empty, "
                      "\".\" or \"..\", nor hold a slash"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The name of the thumbnails cannot be '%1': it must not be empty, \".\" "
                      "or \"..\", nor hold a slash"),
    // Files and pictures.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot open file %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot create file %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot create folder %1"),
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
                      "Cannot read the picture %1: this program reads only JPEG and HEIF "
                      "pictures"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot read the HEIF picture %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The HEIF file %1 is larger than the %2 MB that can be read"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "the picture has no size"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "it is drawn on a canvas of %1 x %2 pixels, larger than the %3 x %4 it "
                      "declares"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "libheif gave no 8-bit RGB picture"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "libheif gave a picture of another size than it declared"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages",
                      "The picture %1 has %2 x %3 pixels: a JPEG copy cannot be made, as each "
                      "side must be from 1 to %4"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot start a worker thread"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Another run is making a gallery in %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Cannot lock the gallery with %1"),
    // Any error, as it is put to a person.
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "File: %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Reason: %1"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Out of memory"),
    QT_TRANSLATE_NOOP("lumora::CoreMessages", "Unknown error"),
};

}  // namespace

// Takes a finished text, not a pattern: "Added files:12" fits the row "Added files:%1" with 12 for
// %1. A few texts could fit two rows, as "Cannot write file a: b" fits both "Cannot write file %1"
// and "Cannot write file %1: %2"; the choice between them is left to MessagePatterns, not made
// here.
QString TranslateCoreMessage(const QString& text) {
  // Built on the first call and kept for later ones; C++ makes that initialization happen once
  // even when threads arrive together. The table has static storage, so its strings outlive every
  // use of this object.
  static const MessagePatterns patterns(kContext, kSources);
  // An empty optional gives back the caller's text unchanged, so a message without a row is still
  // shown, only untranslated.
  return patterns.Translate(text).value_or(text);
}

// Takes an exception_ptr, so an error caught in one place, or on another thread, can be described
// later without being in flight.
ErrorDescription DescribeTranslated(std::exception_ptr error) {
  // The lambda captures nothing, so it depends on no local of this function.
  return DescribeError(error, [](const std::string& text) {
    // Both conversions are UTF-8. Bytes that are not valid UTF-8, as a file name may hold, come
    // out as replacement characters even when no row fits, so the result is for display and not
    // for use as a path.
    return TranslateCoreMessage(QString::fromStdString(text)).toStdString();
  });
}

}  // namespace lumora
