/*
 * Finds English texts by their Russian wording and puts values into templates. The included pairs
 * are sorted and checked for duplicates at compile time, so a lookup is a binary search in a
 * constant table. SayWith gets its template through Say, then hands it to Fill.
 */
#include "input/say.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace pertrak {
namespace {

struct TextPair {
  std::string_view russian;
  std::string_view english;
};

// Each file lists one subject's texts as {"Russian", "English"} pairs.
constexpr TextPair kWritten[] = {
#include "input/english/common.inc"
#include "input/english/catalogue.inc"
#include "input/english/rect.inc"
#include "input/english/general.inc"
#include "input/english/paper.inc"
#include "input/english/page.inc"
};

template <std::size_t N>
constexpr std::array<TextPair, N> SortedByRussian(const TextPair (&written)[N]) {
  std::array<TextPair, N> out{}, merged{};
  for (std::size_t i = 0; i < N; ++i) out[i] = written[i];
  // Merge sort, runs of 1, 2, 4, ... merged pairwise: it runs once, in
  // the compiler, and within clang's count of constant-evaluation steps
  // however many texts the catalogue holds.
  for (std::size_t width = 1; width < N; width *= 2) {
    for (std::size_t low = 0; low < N; low += 2 * width) {
      // Clamping to N handles a short tail: with N = 5 and width 2, the run at low = 4 has middle
      // = high = 5 and is just copied.
      const std::size_t middle = std::min(low + width, N), high = std::min(low + 2 * width, N);
      std::size_t i = low, j = middle, k = low;
      while (i < middle && j < high) merged[k++] = out[j].russian < out[i].russian ? out[j++] : out[i++];
      while (i < middle) merged[k++] = out[i++];
      while (j < high) merged[k++] = out[j++];
    }
    out = merged;
  }
  return out;
}

constexpr auto kTexts = SortedByRussian(kWritten);

// Comparing neighbours is enough because sorting has put equal Russian texts side by side.
constexpr bool EachOnce() {
  for (std::size_t i = 1; i < kTexts.size(); ++i)
    if (kTexts[i].russian == kTexts[i - 1].russian) return false;
  return true;
}
static_assert(EachOnce(), "a Russian text is in the English catalogue twice");

// The search must compare as the sort does. lower_bound gives the first entry not less than the
// text, so equality is still tested.
const TextPair* Find(std::string_view russian) {
  const auto* it = std::lower_bound(kTexts.begin(), kTexts.end(), russian,
                                    [](const TextPair& t, std::string_view r) { return t.russian < r; });
  return it != kTexts.end() && it->russian == russian ? it : nullptr;
}

// `pattern` with its holes filled: "{}" takes the next value, "{k}" the
// k-th (from 1). A hole naming no value is left as it stands.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 16 * values.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = i + 1;
      std::size_t index = 0;
      bool numbered = false;
      while (close < pattern.size() && pattern[close] >= '0' && pattern[close] <= '9') {
        index = index * 10 + static_cast<std::size_t>(pattern[close] - '0');
        numbered = true;
        ++close;
      }
      if (close < pattern.size() && pattern[close] == '}') {
        // Numbered holes leave next alone: with values a and b, "{2} {}" gives "b a". For "{0}"
        // the subtraction wraps, but the index > 0 test rejects it and the hole stays as written.
        const std::size_t k = numbered ? index - 1 : next++;
        if ((!numbered || index > 0) && k < values.size()) {
          out += *(values.begin() + k);
          // The loop's own increment then steps past the brace; inserted values are not scanned
          // again, so braces in them survive.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

// The result may be the caller's own view, so the text behind russian must outlive it.
std::string_view Say(Language language, std::string_view russian) {
  if (language == Language::Russian) return russian;
  const TextPair* t = Find(russian);
  return t ? t->english : russian;
}

std::string SayWith(Language language, std::string_view russian_template,
                    std::initializer_list<std::string_view> values) {
  return Fill(Say(language, russian_template), values);
}

bool HasEnglish(std::string_view russian) { return Find(russian) != nullptr; }

}  // namespace pertrak
