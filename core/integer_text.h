#pragma once
// Whole numbers typed by the user: the thumbnail sizes of the Generate page and the column
// count of the thumbnail table.

#include <string>

namespace lumora {

// Decimal whole-number conversion of a text typed by the user: blanks may lead, a sign may
// follow them, then only digits. A text that is not a whole number, or one beyond the range
// of int, raises LumoraError "'<text>' is not a valid integer value".
int ParseInteger(const std::string& text);
// The same for the text of the field `field` ("thumbnail width"): the error's reason names
// the field, which the text alone does not ("'' is not a valid integer value").
int ParseInteger(const std::string& text, const std::string& field);

}  // namespace lumora
