#pragma once
// lumora-make's texts in the user's language. make_options.cpp, progress_line.cpp,
// run_summary.cpp and the core have no Qt: they build their texts in the program's own
// words, English, and main.cpp passes them through these on their way to the terminal.
// Without a translation installed every text comes back as it is.

#include <string>

namespace lumora {

// A message of lumora-make: a usage error, the line after it, the count of skipped
// pictures, the progress line, the run's summary; the option whose value the core refused
// ("--columns: <the core's text>."); any of the core's texts. Translated by its shape
// (MessagePatterns); a text that fits no shape comes back as it is.
std::string TranslateMakeMessage(const std::string& text);

// A paragraph or an option's line of --help, as make_options.cpp marks it.
std::string TranslateMakeHelp(const std::string& text);

}  // namespace lumora
