#pragma once
// What stands in for a picture that cannot be read, when the run is told to go on: a plain
// gray picture of the thumbnail's size as both outputs, so that the page's links still lead
// somewhere.

#include "transcode.h"

namespace lumora {

// Both outputs of `target` as plain gray JPEGs of thumbnailWidth x thumbnailHeight (and its
// view copy, where a picture of that size has one: HasViewCopy), encoded
// with the settings of every output and no metadata (there is no source to take it from),
// complete but not yet in place. Throws LumoraError when a temporary file cannot be created
// or written. The picture's source size is 0 x 0: no source pixels were read.
TranscodedPicture MakePlaceholder(const TranscodeTarget& target);

}  // namespace lumora
