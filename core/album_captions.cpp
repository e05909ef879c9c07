/*
 * Reduces a photo's description to what the pages show, adapts a kept reduction to another caption
 * choice, and picks the caption's text from it.
 */
#include "album_captions.h"

namespace lumora {

ShownDescription ShownOf(const PhotoDescription& description, CaptionSource source) {
  ShownDescription shown{description.taken, std::nullopt};
  if (source == CaptionSource::Metadata) shown.caption = description.caption;
  return shown;
}

std::optional<ShownDescription> ShownFrom(const std::optional<ShownDescription>& kept,
                                          CaptionSource source) {
  if (!kept) return std::nullopt;
  if (source != CaptionSource::Metadata) return ShownDescription{kept->taken, std::nullopt};
  // An unset caption was left out under another choice; a photo known to have none holds an empty
  // string and passes.
  if (!kept->caption) return std::nullopt;
  return kept;
}

std::string CaptionText(const ShownDescription& shown, const std::string& fileName,
                        CaptionSource source) {
  switch (source) {
    case CaptionSource::Metadata:
      // Unset for a picture never described, such as a placeholder's.
      return shown.caption.value_or(std::string());
    case CaptionSource::FileName:
      return fileName;
    case CaptionSource::None:
      break;
  }
  return {};
}

}  // namespace lumora
