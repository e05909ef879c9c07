/*
 * Turns a run's record into tab-separated text and back, and takes the file stamps and salted
 * source keys that it holds. FormatRunRecord writes the lines in a fixed order; ParseRunRecord
 * reads them in that order, handing each to a helper that gives nothing when a field is malformed.
 * One bad line rejects the whole text, and ReadRunRecord then gives an empty record, just as when
 * no text could be read. Both directions share the words and field counts declared here, so a
 * change to what is written needs the matching change to what is read.
 */
#include "run_record.h"

#include <sys/stat.h>

#include <charconv>
#include <random>
#include <vector>

#include "file_system.h"
#include "jpeg_codec.h"
#include "sha256.h"
#include "thumbnail_shape_words.h"

namespace lumora {
namespace {

// The first line; a new version of the format gets a new number, and a record of another
// version is read as empty.
constexpr std::string_view kHeader = "lumora-record 5\n";

// The words of the "metadata" line: whether the outputs carry their sources' metadata.
constexpr std::string_view kMetadataKept = "keep";
constexpr std::string_view kMetadataLeftOut = "none";

// The words of the "thumbnail-style" line after the shape's (thumbnail_shape_words.h): how
// the thumbnails' pixels were made.
constexpr std::string_view kSmooth = "smooth";
constexpr std::string_view kSampled = "sampled";

// Tabs separate fields and line feeds end lines, so neither may stand raw in a name or caption.
// The backslash is doubled so that Unescaped can tell a plain one from the start of an escape.
// Other bytes pass through as they are.
std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '\t')
      escaped += "\\t";
    else if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  return escaped;
}

// Accepts just the three escapes that Escaped writes. A backslash at the very end, or before any
// other character, makes the whole text invalid instead of being kept as it stands.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        plain += '\\';
        break;
      case 't':
        plain += '\t';
        break;
      case 'n':
        plain += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return plain;
}

// A whole field as a number, nothing before or after it.
template <typename Number>
std::optional<Number> NumberIn(std::string_view field) {
  Number value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars stops without an error at the first character that is no digit, so "12x" would pass
  // as 12 if `end` were not compared with the field's end. A value too large for Number is
  // reported as an error and gives nothing.
  if (error != std::errc() || end != field.data() + field.size() || field.empty())
    return std::nullopt;
  return value;
}

// Gives at least one field, even for an empty line, so fields[0] can be read unchecked; a tab at
// the end gives an empty last field. The fields are views into the line's text and last only as
// long as it does.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Starts with a tab, so it must follow a field already in the line. The order of the four numbers
// is the one StampIn reads them in.
void AppendStamp(std::string& line, const FileStamp& stamp) {
  line += '\t' + std::to_string(stamp.size) + '\t' + std::to_string(stamp.modifiedNs) + '\t' +
          std::to_string(stamp.changedNs) + '\t' + std::to_string(stamp.inode);
}

// The fields of a stamp: size, modification time, change time, inode.
constexpr std::size_t kStampFields = 4;

// Reads fields[at] to fields[at + 3] without a bounds check: the line's field count must have been
// checked first, as ParseRunRecord does.
std::optional<FileStamp> StampIn(const std::vector<std::string_view>& fields, std::size_t at) {
  const auto size = NumberIn<std::uint64_t>(fields[at]);
  const auto modified = NumberIn<std::int64_t>(fields[at + 1]);
  const auto changed = NumberIn<std::int64_t>(fields[at + 2]);
  const auto inode = NumberIn<std::uint64_t>(fields[at + 3]);
  if (!size || !modified || !changed || !inode) return std::nullopt;
  return FileStamp{*size, *modified, *changed, *inode};
}

// Upper-case digits are refused as well as a wrong length.
bool IsHexKey(std::string_view text, std::size_t digits) {
  return text.size() == digits &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The 16 bytes of a salt are written as 32 hex digits; a source's key has 64, the length of a
// SHA-256 hash in hex.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyDigits = 64;

// Reads lines off the front of a text; a last line without its line break is no line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  std::optional<std::string_view> Next() {
    const auto end = rest_.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return line;
  }
  // An unfinished last line, for which Next gives nothing, still counts as text left, so stray
  // bytes after the "end" line are noticed.
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The fields of the next line if it starts with `key` and has `count` fields in all.
std::optional<std::vector<std::string_view>> KeyedLine(LineReader& lines, std::string_view key,
                                                       std::size_t count) {
  // The line is used up even when it does not match, so another key cannot be tried on it
  // afterwards.
  const auto line = lines.Next();
  if (!line) return std::nullopt;
  auto fields = Fields(*line);
  if (fields.size() != count || fields[0] != key) return std::nullopt;
  return fields;
}

std::optional<RecordedSettings> SettingsIn(LineReader& lines) {
  const auto madeBy = KeyedLine(lines, "made-by", 2);
  const auto thumbnail = KeyedLine(lines, "thumbnail", 3);
  const auto names = KeyedLine(lines, "names", 3);
  const auto metadata = KeyedLine(lines, "metadata", 2);
  const auto style = KeyedLine(lines, "thumbnail-style", 3);
  const auto view = KeyedLine(lines, "view", 2);
  // Reading on after a line that did not match does no harm, since a single failure among the six
  // rejects the settings as a whole.
  if (!madeBy || !thumbnail || !names || !metadata || !style || !view) return std::nullopt;
  const std::string_view keep = (*metadata)[1];
  if (keep != kMetadataKept && keep != kMetadataLeftOut) return std::nullopt;
  const auto shape = ShapeOfWord((*style)[1]);
  const std::string_view filter = (*style)[2];
  if (!shape || (filter != kSmooth && filter != kSampled)) return std::nullopt;
  const auto maker = Unescaped((*madeBy)[1]);
  const auto width = NumberIn<int>((*thumbnail)[1]);
  const auto height = NumberIn<int>((*thumbnail)[2]);
  const auto fullSizeName = Unescaped((*names)[1]);
  const auto thumbnailName = Unescaped((*names)[2]);
  const auto viewSize = NumberIn<int>((*view)[1]);
  if (!maker || !width || !height || !fullSizeName || !thumbnailName || !viewSize)
    return std::nullopt;
  RecordedSettings settings{*maker,        *width,         *height,
                            *fullSizeName, *thumbnailName, keep == kMetadataKept};
  settings.thumbnailStyle = {*shape, filter == kSmooth};
  settings.viewSize = *viewSize;
  return settings;
}

// The two fields of what the album's pages show of a picture's photo (ShownDescription):
// its date taken, kNotDescribed when none was read, kNoDate when the photo has none, else
// "clock,nanoseconds" or "clock,nanoseconds,offset" in seconds; and its caption, kNoCaption
// when none is kept, else kCaption and the caption, escaped.
constexpr std::string_view kNotDescribed = "?";
constexpr std::string_view kNoDate = "-";
constexpr std::string_view kNoCaption = "-";
// The sign in front keeps a caption that is itself a dash, written "=-", apart from no caption,
// written "-"; an empty caption is a lone "=".
constexpr char kCaption = '=';

void AppendShown(std::string& line, const std::optional<ShownDescription>& shown) {
  line += '\t';
  if (!shown) {
    line.append(kNotDescribed).append("\t").append(kNoCaption);
    return;
  }
  if (const auto& taken = shown->taken) {
    line += std::to_string(taken->clockSeconds) + ',' + std::to_string(taken->nanoseconds);
    if (taken->offsetSeconds) line += ',' + std::to_string(*taken->offsetSeconds);
  } else {
    line += kNoDate;
  }
  line += '\t';
  if (shown->caption)
    line += kCaption + Escaped(*shown->caption);
  else
    line += kNoCaption;
}

// "1000,0,3600" gives clock 1000, nanoseconds 0 and offset 3600; "1000,0" gives no offset. Once
// there is a second comma a whole number must follow it, so "1000,0," is refused, and so is a
// third comma, which ends up inside the offset's field.
std::optional<ExifDateTime> TakenIn(std::string_view field) {
  const auto comma = field.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view rest = field.substr(comma + 1);
  const auto second = rest.find(',');
  const auto clock = NumberIn<std::int64_t>(field.substr(0, comma));
  const auto nanoseconds = NumberIn<std::int32_t>(rest.substr(0, second));
  if (!clock || !nanoseconds) return std::nullopt;
  ExifDateTime taken{*clock, *nanoseconds, std::nullopt};
  if (second != std::string_view::npos) {
    taken.offsetSeconds = NumberIn<int>(rest.substr(second + 1));
    if (!taken.offsetSeconds) return std::nullopt;
  }
  return taken;
}

// What `taken` and `caption` say; false when they are no such fields.
bool ShownIn(std::string_view taken, std::string_view caption,
             std::optional<ShownDescription>& shown) {
  // `shown` stays as the caller passed it, and the pair is accepted only in the form AppendShown
  // writes, with no caption beside the question mark.
  if (taken == kNotDescribed) return caption == kNoCaption;
  // From here on the photo counts as described: dashes in both fields give a description with
  // neither date nor caption, which is not the same as none.
  shown.emplace();
  if (taken != kNoDate) {
    shown->taken = TakenIn(taken);
    if (!shown->taken) return false;
  }
  if (caption == kNoCaption) return true;
  if (caption.empty() || caption.front() != kCaption) return false;
  shown->caption = Unescaped(caption.substr(1));
  return shown->caption.has_value();
}

// "picture", the number, the source's key, four stamps and what the pages show of it;
// then, while its outputs are being renamed, the number they are renamed from.
constexpr std::size_t kShownAt = 3 + 4 * kStampFields;
// With four fields to a stamp, the stamps start at fields 3, 7, 11 and 15 and what the pages show
// is at 19 and 20. A line so has 21 fields, or 22 when field 21 holds the number its outputs move
// from.
constexpr std::size_t kPictureFields = kShownAt + 2;
constexpr std::size_t kMovedPictureFields = kPictureFields + 1;

// Indexes the fields unchecked, so the line must have one of the two counts above. The longer
// count alone says that a number to move from is there, and it must then be a valid one.
std::optional<std::pair<std::size_t, RecordedPicture>> PictureIn(
    const std::vector<std::string_view>& fields) {
  const auto number = NumberIn<std::size_t>(fields[1]);
  const auto sourceStamp = StampIn(fields, 3);
  const auto fullSize = StampIn(fields, 3 + kStampFields);
  const auto thumbnail = StampIn(fields, 3 + 2 * kStampFields);
  const auto view = StampIn(fields, 3 + 3 * kStampFields);
  if (!number || !IsHexKey(fields[2], kKeyDigits) || !sourceStamp || !fullSize || !thumbnail ||
      !view)
    return std::nullopt;
  RecordedPicture picture{
      std::string(fields[2]), *sourceStamp, *fullSize, *thumbnail, *view, std::nullopt};
  if (!ShownIn(fields[kShownAt], fields[kShownAt + 1], picture.shown)) return std::nullopt;
  if (fields.size() == kMovedPictureFields) {
    picture.movedFrom = NumberIn<std::size_t>(fields[kPictureFields]);
    if (!picture.movedFrom) return std::nullopt;
  }
  return std::pair{*number, std::move(picture)};
}

// The seconds are widened to 64 bits before they are multiplied, so the product does not overflow
// where time_t is narrower. 2 s and 5 ns give 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Only a regular file gets a stamp. A failed call, a folder, a device or, after lstat, a symbolic
// link gives none; `result` is tested first because `st` says nothing after a failure.
std::optional<FileStamp> StampOfStatus(int result, const struct stat& st) {
  if (result != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_size), Nanoseconds(st.st_mtim),
                   Nanoseconds(st.st_ctim), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

// stat follows symbolic links, so a linked source is stamped by the file it leads to, and a change
// to that file shows.
std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  const int result = ::stat(path.c_str(), &st);
  return StampOfStatus(result, st);
}

// lstat does not follow links, so a symbolic link standing in an output's place gives no stamp.
// The change time is set to 0 so that the stamp stays the same when a rename or a change of
// permissions alters that time alone.
std::optional<FileStamp> OutputStampOf(const std::string& path) {
  struct stat st {};
  const int result = ::lstat(path.c_str(), &st);
  auto stamp = StampOfStatus(result, st);
  if (stamp) stamp->changedNs = 0;
  return stamp;
}

// The record holds this hash in place of the path. The same path gives the same key only under the
// same salt, so keys can be compared between two records only when both use one salt.
std::string SourceKey(const std::string& salt, const std::string& sourcePath) {
  // The salt's digits are of a fixed length, so no two pairs give the same bytes.
  return Sha256Hex(salt + sourcePath);
}

std::string NewRecordSalt() {
  std::random_device random;
  std::string bytes(kSaltBytes, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return LowerHex(bytes);
}

// The thumbnail settings and the view size are not compared, so a change to those alone leaves the
// full-size copies current.
bool SameFullSizeCopies(const RecordedSettings& a, const RecordedSettings& b) {
  return a.madeBy == b.madeBy && a.fullSizeName == b.fullSizeName &&
         a.keepMetadata == b.keepMetadata;
}

// Overwrites the two settings a thumbnail does not depend on with b's values and compares all the
// others through ==. A setting that == covers therefore makes thumbnails differ unless it is
// evened out here too.
bool SameThumbnails(const RecordedSettings& a, const RecordedSettings& b) {
  RecordedSettings namedAsB = a;
  namedAsB.fullSizeName = b.fullSizeName;
  namedAsB.viewSize = b.viewSize;
  return namedAsB == b;
}

// Neither output name is compared, so view copies stay current when only the names of the other
// outputs change.
bool SameViewCopies(const RecordedSettings& a, const RecordedSettings& b) {
  return a.madeBy == b.madeBy && a.keepMetadata == b.keepMetadata && a.viewSize == b.viewSize;
}

// All three comparisons above include this text, so a change of the program's or the JPEG
// library's version makes each kind of earlier output count as made differently.
std::string RecordMaker() { return "Lumora " LUMORA_VERSION " with " + JpegLibraryVersion(); }

std::string RunRecordPath(const std::string& destination) {
  return destination + "/" + std::string(kRunRecordName);
}

std::string FormatRunRecord(const RunRecord& record) {
  const RecordedSettings& settings = record.settings;
  std::string text(kHeader);
  text += "made-by\t" + Escaped(settings.madeBy) + "\n";
  text += "thumbnail\t" + std::to_string(settings.thumbnailWidth) + "\t" +
          std::to_string(settings.thumbnailHeight) + "\n";
  text +=
      "names\t" + Escaped(settings.fullSizeName) + "\t" + Escaped(settings.thumbnailName) + "\n";
  text += "metadata\t";
  text += settings.keepMetadata ? kMetadataKept : kMetadataLeftOut;
  text += "\n";
  text += "thumbnail-style\t" + std::string(ShapeWord(settings.thumbnailStyle.shape)) + "\t" +
          std::string(settings.thumbnailStyle.smooth ? kSmooth : kSampled) + "\n";
  text += "view\t" + std::to_string(settings.viewSize) + "\n";
  text += "salt\t" + record.salt + "\n";
  // The map gives the pictures in rising order of number, which ParseRunRecord insists on. Their
  // keys, like the salt, go in unescaped, since the parser accepts nothing but hex digits there.
  for (const auto& [number, picture] : record.pictures) {
    std::string line = "picture\t" + std::to_string(number) + "\t" + picture.sourceKey;
    AppendStamp(line, picture.sourceStamp);
    AppendStamp(line, picture.fullSize);
    AppendStamp(line, picture.thumbnail);
    AppendStamp(line, picture.view);
    AppendShown(line, picture.shown);
    // Left out altogether, not written empty, for a picture that is not being renamed: the parser
    // tells the two kinds of line apart by their field count.
    if (picture.movedFrom) line += '\t' + std::to_string(*picture.movedFrom);
    text += line + "\n";
  }
  // A record cut short loses this line, and with it every claim it makes.
  text += "end\t" + std::to_string(record.pictures.size()) + "\n";
  return text;
}

std::optional<RunRecord> ParseRunRecord(std::string_view text) {
  // For a text shorter than the header substr gives what there is, so an empty or cut text simply
  // fails the comparison.
  if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
  LineReader lines(text.substr(kHeader.size()));
  RunRecord record;
  const auto settings = SettingsIn(lines);
  if (!settings) return std::nullopt;
  record.settings = *settings;
  const auto salt = KeyedLine(lines, "salt", 2);
  if (!salt || !IsHexKey((*salt)[1], 2 * kSaltBytes)) return std::nullopt;
  record.salt = (*salt)[1];
  for (;;) {
    const auto line = lines.Next();
    if (!line) return std::nullopt;
    const auto fields = Fields(*line);
    if (fields[0] == "end") {
      // The count must equal the pictures read and nothing may follow: three pictures before an
      // "end" line that says 4 are refused, so a lost picture line is noticed even when the end is
      // intact.
      const auto count = fields.size() == 2 ? NumberIn<std::size_t>(fields[1]) : std::nullopt;
      if (!count || *count != record.pictures.size() || !lines.AtEnd()) return std::nullopt;
      return record;
    }
    if (fields[0] != "picture" ||
        (fields.size() != kPictureFields && fields.size() != kMovedPictureFields))
      return std::nullopt;
    auto picture = PictureIn(fields);
    // Numbers in rising order, as written: anything else is not our record.
    if (!picture || (!record.pictures.empty() && picture->first <= record.pictures.rbegin()->first))
      return std::nullopt;
    record.pictures.insert(std::move(*picture));
  }
}

// A record that does not parse is not reported: an empty one claims no pictures, so a run that
// starts from it keeps none and makes them again.
RunRecord ReadRunRecord(const std::string& destination) {
  const auto text = ReadOwnFile(RunRecordPath(destination), kMaxRunRecordBytes);
  if (!text) return {};
  return ParseRunRecord(*text).value_or(RunRecord{});
}

void WriteRunRecord(const std::string& destination, const RunRecord& record) {
  WriteFileAtomically(RunRecordPath(destination), FormatRunRecord(record));
}

}  // namespace lumora
