#include "heif_boxes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace lumora {
namespace {

constexpr std::uint32_t FourCc(const char (&name)[5]) {
  return std::uint32_t{static_cast<std::uint8_t>(name[0])} << 24 |
         std::uint32_t{static_cast<std::uint8_t>(name[1])} << 16 |
         std::uint32_t{static_cast<std::uint8_t>(name[2])} << 8 |
         std::uint32_t{static_cast<std::uint8_t>(name[3])};
}

// Big-endian fields read in order from `bytes`. A read past the end gives 0 and leaves the
// reader failed, so a parse can read on and look at ok() once.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool AtEnd() const { return !ok_ || at_ == bytes_.size(); }
  std::size_t Left() const { return ok_ ? bytes_.size() - at_ : 0; }

  // A field of `size` bytes, 0 to 8 (a field of 0 bytes is 0, as ISO BMFF has it).
  std::uint64_t Read(unsigned size) {
    if (!ok_ || size > 8 || Left() < size) return Fail();
    std::uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i) value = value << 8 | bytes_[at_++];
    return value;
  }
  std::uint32_t Read8() { return static_cast<std::uint32_t>(Read(1)); }
  std::uint32_t Read16() { return static_cast<std::uint32_t>(Read(2)); }
  std::uint32_t Read32() { return static_cast<std::uint32_t>(Read(4)); }

  std::span<const std::uint8_t> Take(std::uint64_t size) {
    if (!ok_ || Left() < size) {
      Fail();
      return {};
    }
    const std::span<const std::uint8_t> taken = bytes_.subspan(at_, size);
    at_ += size;
    return taken;
  }

 private:
  std::uint64_t Fail() {
    ok_ = false;
    return 0;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

struct Box {
  std::uint32_t type = 0;
  std::span<const std::uint8_t> body;  // after the size and type
};

// The next box of a sequence, or nothing when none fits in what is left.
std::optional<Box> NextBox(FieldReader& boxes) {
  if (boxes.AtEnd()) return std::nullopt;
  std::uint64_t size = boxes.Read32();
  Box box;
  box.type = boxes.Read32();
  std::uint64_t header = 8;
  if (size == 1) {  // a 64-bit size follows the type
    size = boxes.Read(8);
    header = 16;
  } else if (size == 0) {  // the box runs to the end
    size = header + boxes.Left();
  }
  if (!boxes.ok() || size < header) return std::nullopt;
  box.body = boxes.Take(size - header);
  if (!boxes.ok()) return std::nullopt;
  return box;
}

// The body of the first box of `type` among `boxes`, looked for up to the first box that
// does not fit.
std::optional<std::span<const std::uint8_t>> FindBox(std::span<const std::uint8_t> boxes,
                                                     std::uint32_t type) {
  FieldReader reader(boxes);
  while (const std::optional<Box> box = NextBox(reader))
    if (box->type == type) return box->body;
  return std::nullopt;
}

// A full box's version; its flags are skipped.
std::uint32_t ReadVersion(FieldReader& box) {
  const std::uint32_t version = box.Read8();
  box.Read(3);
  return version;
}

std::optional<std::uint32_t> PrimaryItemId(std::span<const std::uint8_t> pitm) {
  FieldReader box(pitm);
  const std::uint32_t version = ReadVersion(box);
  if (version > 1) return std::nullopt;
  const std::uint32_t id = version == 0 ? box.Read16() : box.Read32();
  if (!box.ok()) return std::nullopt;
  return id;
}

// The item type of item `id` in the item information box, from its `infe` of version 2 or 3
// (the earlier ones have no item type).
std::optional<std::uint32_t> ItemType(std::span<const std::uint8_t> iinf, std::uint32_t id) {
  FieldReader box(iinf);
  const std::uint32_t version = ReadVersion(box);
  std::uint32_t count = version == 0 ? box.Read16() : box.Read32();
  if (!box.ok()) return std::nullopt;
  for (; count > 0; --count) {
    const std::optional<Box> entry = NextBox(box);
    if (!entry) return std::nullopt;
    if (entry->type != FourCc("infe")) continue;
    FieldReader infe(entry->body);
    const std::uint32_t infeVersion = ReadVersion(infe);
    if (infeVersion != 2 && infeVersion != 3) continue;
    const std::uint32_t itemId = infeVersion == 2 ? infe.Read16() : infe.Read32();
    infe.Read16();  // item_protection_index
    const std::uint32_t type = infe.Read32();
    if (infe.ok() && itemId == id) return type;
  }
  return std::nullopt;
}

struct Extent {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // 0: to the end of where the data lies
};

struct ItemLocation {
  std::uint32_t constructionMethod = 0;  // 0: offsets in the file, 1: in the idat box
  std::uint32_t dataReference = 0;       // 0: this file
  std::vector<Extent> extents;           // with the base offset added
};

// Where item `id`'s data lies, from the item location box of version 0, 1 or 2.
std::optional<ItemLocation> LocationOf(std::span<const std::uint8_t> iloc, std::uint32_t id) {
  FieldReader box(iloc);
  const std::uint32_t version = ReadVersion(box);
  if (version > 2) return std::nullopt;
  const std::uint32_t sizes = box.Read8();
  const std::uint32_t moreSizes = box.Read8();
  const unsigned offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = moreSizes >> 4;
  const unsigned indexSize = version == 0 ? 0 : moreSizes & 15;
  for (const unsigned size : {offsetSize, lengthSize, baseSize, indexSize})
    if (size != 0 && size != 4 && size != 8) return std::nullopt;
  std::uint32_t count = version < 2 ? box.Read16() : box.Read32();
  for (; count > 0 && box.ok(); --count) {
    const std::uint32_t itemId = version < 2 ? box.Read16() : box.Read32();
    ItemLocation location;
    if (version > 0) location.constructionMethod = box.Read16() & 15;
    location.dataReference = box.Read16();
    const std::uint64_t base = box.Read(baseSize);
    for (std::uint32_t extents = box.Read16(); extents > 0 && box.ok(); --extents) {
      box.Read(indexSize);
      Extent extent;
      extent.offset = box.Read(offsetSize);
      extent.length = box.Read(lengthSize);
      if (extent.offset > UINT64_MAX - base) return std::nullopt;
      extent.offset += base;
      if (itemId == id) location.extents.push_back(extent);
    }
    if (box.ok() && itemId == id) return location;
  }
  return std::nullopt;
}

// The first `wanted` bytes of an item's data (fewer when it is shorter), or nothing when
// its extents lie elsewhere than in this file and its idat, or beyond their end.
std::optional<std::vector<std::uint8_t>> DataStart(
    const ItemLocation& location, std::span<const std::uint8_t> file,
    std::optional<std::span<const std::uint8_t>> idat, std::size_t wanted) {
  if (location.dataReference != 0) return std::nullopt;
  std::span<const std::uint8_t> source;
  if (location.constructionMethod == 0)
    source = file;
  else if (location.constructionMethod == 1 && idat)
    source = *idat;
  else
    return std::nullopt;
  std::vector<std::uint8_t> data;
  for (const Extent& extent : location.extents) {
    if (data.size() == wanted) break;
    if (extent.offset > source.size()) return std::nullopt;
    const std::uint64_t left = source.size() - extent.offset;
    const std::uint64_t length = extent.length == 0 ? left : extent.length;
    if (length > left) return std::nullopt;
    const std::size_t taken =
        static_cast<std::size_t>(std::min<std::uint64_t>(length, wanted - data.size()));
    const auto start = source.begin() + static_cast<std::ptrdiff_t>(extent.offset);
    data.insert(data.end(), start, start + static_cast<std::ptrdiff_t>(taken));
  }
  return data;
}

// The output size of a grid's or an overlay's data: after the version and the flags (and
// an overlay's four 16-bit fill values), 16-bit width and height, or 32-bit ones when the
// flags' lowest bit is set. The version is not looked at, so that no version number lets a
// canvas past unread; one that libheif does not know, it refuses itself.
std::optional<HeifPrimaryImage> CanvasOf(HeifPrimaryKind kind, std::span<const std::uint8_t> data) {
  FieldReader fields(data);
  fields.Read8();  // version
  const unsigned sizeBytes = (fields.Read8() & 1) != 0 ? 4 : 2;
  fields.Read(kind == HeifPrimaryKind::kGrid ? 2 : 8);  // rows and columns, or the fill
  HeifPrimaryImage image{kind};
  image.canvasWidth = static_cast<std::uint32_t>(fields.Read(sizeBytes));
  image.canvasHeight = static_cast<std::uint32_t>(fields.Read(sizeBytes));
  if (!fields.ok()) return std::nullopt;
  return image;
}

}  // namespace

HeifPrimaryImage ReadHeifPrimaryImage(std::span<const std::uint8_t> file) {
  const std::optional<std::span<const std::uint8_t>> meta = FindBox(file, FourCc("meta"));
  if (!meta) return {};
  FieldReader metaBox(*meta);
  if (ReadVersion(metaBox) != 0 || !metaBox.ok()) return {};
  const std::span<const std::uint8_t> children = meta->subspan(4);
  const auto pitm = FindBox(children, FourCc("pitm"));
  const auto iinf = FindBox(children, FourCc("iinf"));
  if (!pitm || !iinf) return {};
  const std::optional<std::uint32_t> id = PrimaryItemId(*pitm);
  if (!id) return {};
  const std::optional<std::uint32_t> type = ItemType(*iinf, *id);
  if (!type) return {};
  HeifPrimaryKind kind = HeifPrimaryKind::kOther;
  if (*type == FourCc("grid")) kind = HeifPrimaryKind::kGrid;
  if (*type == FourCc("iovl")) kind = HeifPrimaryKind::kOverlay;
  if (kind == HeifPrimaryKind::kOther) return {kind};

  const auto iloc = FindBox(children, FourCc("iloc"));
  if (!iloc) return {};
  const std::optional<ItemLocation> location = LocationOf(*iloc, *id);
  if (!location) return {};
  // As many bytes as the fields take with 32-bit sizes.
  const std::size_t wanted = kind == HeifPrimaryKind::kGrid ? 12 : 18;
  const std::optional<std::vector<std::uint8_t>> data =
      DataStart(*location, file, FindBox(children, FourCc("idat")), wanted);
  if (!data) return {};
  return CanvasOf(kind, *data).value_or(HeifPrimaryImage{});
}

}  // namespace lumora
