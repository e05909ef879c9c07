#pragma once
// Text put into an HTML page the program writes: the one place that says which characters a
// browser would read as markup, and how a file's relative path stands in a link.

#include <string>
#include <string_view>

namespace lumora {

// `text` as it shows in an element or a quoted attribute: '&', '<', '>', '"' and '\'' as
// entities, everything else (UTF-8 included) as it is. A title of
// "<script>alert(1)</script>" shows as those characters.
std::string EscapeHtml(std::string_view text);

// A relative path as it stands in a link (href, src): the characters that would end the path
// early or be read as an escape (blank, '"', '#', '%', '?') are percent-encoded, '&' is
// written as the entity it must be inside an attribute, and '<', '>' and '\'' as entities so
// that the path cannot end the tag. Other characters, '/' among them, go as they are; the
// browser encodes the rest.
std::string HtmlLinkPath(std::string_view path);

}  // namespace lumora
