#include "metadata_reader.h"

#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/jpgimage.hpp>
#include <exiv2/value.hpp>
#include <exiv2/xmp_exiv2.hpp>
#include <limits>
#include <mutex>

namespace lumora {

// exiv2 keeps process-wide state: its log level, and the XMP toolkit, which must be
// initialised once before any thread parses a packet and then registers the namespaces it
// meets under the lock given here; std::call_once makes the first caller's thread do it
// while any other waits.
void PrepareMetadataReading() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Broken metadata is expected in photos, and is not this program's to report.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    static std::mutex namespaces;
    Exiv2::XmpParser::initialize(
        [](void* mutex, bool lock) {
          lock ? static_cast<std::mutex*>(mutex)->lock()
               : static_cast<std::mutex*>(mutex)->unlock();
        },
        &namespaces);
  });
}

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kImageDescriptionTag = 0x010E;
constexpr std::uint16_t kDateTimeOriginalTag = 0x9003;
constexpr std::uint16_t kOffsetTimeOriginalTag = 0x9011;
constexpr std::uint16_t kUserCommentTag = 0x9286;
constexpr std::uint16_t kSubSecTimeOriginalTag = 0x9291;

// The bytes of a value as the block holds them.
std::string RawBytes(const Exiv2::Exifdatum& datum, Exiv2::ByteOrder order) {
  std::string bytes(static_cast<std::size_t>(datum.size()), '\0');
  if (!bytes.empty())
    bytes.resize(
        static_cast<std::size_t>(datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), order)));
  return bytes;
}

std::string Ascii(const Exiv2::Exifdatum& datum, Exiv2::ByteOrder order) {
  return datum.typeId() == Exiv2::asciiString ? RawBytes(datum, order) : std::string();
}

}  // namespace

ExifFields ReadExifFields(const std::uint8_t* tiff, std::size_t size) {
  ExifFields fields;
  if (tiff == nullptr || size == 0 || size > std::numeric_limits<std::uint32_t>::max())
    return fields;
  PrepareMetadataReading();
  // exiv2 throws on some broken structures, and may run out of memory on others: either way
  // the block says nothing.
  try {
    Exiv2::ExifData exif;
    const Exiv2::ByteOrder order =
        Exiv2::ExifParser::decode(exif, tiff, static_cast<std::uint32_t>(size));
    fields.bigEndian = order == Exiv2::bigEndian;
    // One pass, by tag first: building each entry's group name is the dear part.
    for (const Exiv2::Exifdatum& datum : exif) {
      const std::uint16_t tag = datum.tag();
      if (tag == kOrientationTag || tag == kImageDescriptionTag) {
        if (datum.groupName() != "Image") continue;  // IFD0: not the thumbnail's IFD1
        if (tag == kImageDescriptionTag) {
          fields.imageDescription = Ascii(datum, order);
        } else if (datum.typeId() == Exiv2::unsignedShort && datum.count() >= 1) {
          const long orientation = datum.toLong(0);
          fields.orientation = IsOrientation(static_cast<int>(orientation))
                                   ? static_cast<int>(orientation)
                                   : kUpright;
        }
      } else if (tag == kDateTimeOriginalTag || tag == kSubSecTimeOriginalTag ||
                 tag == kOffsetTimeOriginalTag || tag == kUserCommentTag) {
        if (datum.groupName() != "Photo") continue;  // the EXIF IFD
        if (tag == kDateTimeOriginalTag) fields.dateTimeOriginal = Ascii(datum, order);
        if (tag == kSubSecTimeOriginalTag) fields.subSecTimeOriginal = Ascii(datum, order);
        if (tag == kOffsetTimeOriginalTag) fields.offsetTimeOriginal = Ascii(datum, order);
        if (tag == kUserCommentTag && datum.typeId() == Exiv2::undefined)
          fields.userComment = RawBytes(datum, order);
      }
    }
  } catch (...) {
    return ExifFields();
  }
  return fields;
}

IptcCaption ReadIptcCaption(const std::uint8_t* resources, std::size_t size) {
  if (resources == nullptr || size == 0 ||
      size > static_cast<std::size_t>(std::numeric_limits<long>::max()))
    return {};
  PrepareMetadataReading();
  try {
    // The IPTC resources joined, as exiv2 reads a JPEG's APP13.
    Exiv2::Blob iptc;
    const Exiv2::byte* at = resources;
    const Exiv2::byte* const end = resources + size;
    const Exiv2::byte* record = nullptr;
    std::uint32_t headerSize = 0;
    std::uint32_t iptcSize = 0;
    while (at < end && Exiv2::Photoshop::locateIptcIrb(at, static_cast<long>(end - at), &record,
                                                       &headerSize, &iptcSize) == 0) {
      if (record < at || record + headerSize > end || iptcSize > end - record - headerSize) break;
      iptc.insert(iptc.end(), record + headerSize, record + headerSize + iptcSize);
      at = record + headerSize + iptcSize + (iptcSize & 1);
    }
    Exiv2::IptcData data;
    if (iptc.empty() ||
        Exiv2::IptcParser::decode(data, iptc.data(), static_cast<std::uint32_t>(iptc.size())) != 0)
      return {};
    IptcCaption caption;
    bool found = false;
    for (const Exiv2::Iptcdatum& datum : data) {
      if (datum.record() == 1 && datum.tag() == 90) caption.utf8 = datum.toString() == "\x1B%G";
      if (datum.record() == 2 && datum.tag() == 120 && !found) {
        caption.text = datum.toString();
        found = true;
      }
    }
    return caption;
  } catch (...) {
    return {};
  }
}

std::string ReadXmpDescription(std::string_view xmp) {
  if (xmp.empty()) return {};
  PrepareMetadataReading();
  try {
    Exiv2::XmpData data;
    if (Exiv2::XmpParser::decode(data, std::string(xmp)) != 0) return {};
    const auto description = data.findKey(Exiv2::XmpKey("Xmp.dc.description"));
    if (description == data.end()) return {};
    if (description->typeId() != Exiv2::langAlt) return description->toString();
    const auto& alternatives =
        dynamic_cast<const Exiv2::LangAltValue&>(description->value()).value_;
    if (alternatives.empty()) return {};
    const auto fallback = alternatives.find("x-default");
    return fallback != alternatives.end() ? fallback->second : alternatives.begin()->second;
  } catch (...) {
    return {};
  }
}

}  // namespace lumora
