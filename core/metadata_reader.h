#pragma once
// The program's one reader of a photo's metadata: exiv2, over the raw blocks cut out of a
// file (EXIF's TIFF structure, the Photoshop resources that hold IPTC, an XMP packet). Only
// the few fields the program uses come out, as the bytes the file holds; what they mean
// (dates, captions) is decided by their callers. exiv2 is touched nowhere else.
//
// Every function here is safe on any thread and never throws: a broken, truncated or
// hostile block gives empty fields (and an upright orientation), and exiv2's own messages
// are silenced.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "picture_metadata.h"

namespace lumora {

// Readies exiv2 for reading on any thread, once for the process: its log muted, the XMP
// toolkit initialised with a lock for the namespaces it registers while it parses. Every
// reader below calls it first. Whatever else uses exiv2 in the process (a test writing
// photos) calls it before, or exiv2 initialises the toolkit without the lock.
void PrepareMetadataReading();

// What the program reads of an EXIF block.
struct ExifFields {
  int orientation = kUpright;  // IFD0's Orientation: a SHORT of 1 to 8, else upright
  // The EXIF IFD's ASCII fields as stored (NULs and padding included); empty when missing
  // or not ASCII.
  std::string dateTimeOriginal;
  std::string subSecTimeOriginal;
  std::string offsetTimeOriginal;
  std::string imageDescription;  // IFD0's, ASCII as stored
  // The EXIF IFD's UserComment (UNDEFINED), its 8-byte character code first.
  std::string userComment;
  bool bigEndian = false;  // the block's byte order, which a UNICODE comment is written in
};

// The fields of the TIFF structure `tiff` (an EXIF block after its "Exif\0\0"). No byte
// outside `size` is read.
ExifFields ReadExifFields(const std::uint8_t* tiff, std::size_t size);

// The first IPTC Caption-Abstract (2:120) in Photoshop image resources (an APP13 marker's
// data after "Photoshop 3.0\0", its markers' data joined), as stored, and whether the
// record's CodedCharacterSet (1:90) says UTF-8.
struct IptcCaption {
  std::string text;
  bool utf8 = false;
};
IptcCaption ReadIptcCaption(const std::uint8_t* resources, std::size_t size);

// The XMP dc:description of the packet `xmp`: its x-default alternative, else the first
// language's (the XMP toolkit hands out UTF-8).
std::string ReadXmpDescription(std::string_view xmp);

}  // namespace lumora
