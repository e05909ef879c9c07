#pragma once
// The words that stand for a choice of a few values wherever it is written down as text
// (lumora-make's options, the stored preferences, the run's record): one table a choice,
// read both ways, so that every place agrees.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace lumora {

template <typename Choice, std::size_t N>
using ChoiceWords = std::array<std::pair<Choice, std::string_view>, N>;

template <typename Choice, std::size_t N>
constexpr std::string_view WordOf(const ChoiceWords<Choice, N>& words, Choice choice) {
  for (const auto& [each, word] : words)
    if (each == choice) return word;
  return words.front().second;  // not reached: every choice has its word
}

// The choice a word stands for, letter for letter; none for any other text.
template <typename Choice, std::size_t N>
constexpr std::optional<Choice> ChoiceOfWord(const ChoiceWords<Choice, N>& words,
                                             std::string_view word) {
  for (const auto& [choice, each] : words)
    if (each == word) return choice;
  return std::nullopt;
}

}  // namespace lumora
