// JSON written straight into its text, each character as nlohmann/json's
// dump(2) writes the same values (dump() in the compact layout): two
// spaces a level, "key": value, a number through the library's own
// shortest form, an empty object as {} and an empty array as []. For the
// large results, whose tree of values would cost far more to build, walk
// and free than their text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pertrak {

// Indented: as dump(2) writes the values, bytes that are not UTF-8
// refused as it refuses them. Compact: as dump(-1) writes them, with no
// space or new line, bytes that are not UTF-8 written as U+FFFD.
enum class JsonLayout { Indented, Compact };

class JsonText {
 public:
  explicit JsonText(JsonLayout layout = JsonLayout::Indented) : compact_(layout == JsonLayout::Compact) {}

  // Opening and closing an object or an array; a value in an object
  // follows its Key.
  void OpenObject() { Open('{'); }
  void OpenArray() { Open('['); }
  void Close();
  void Key(std::string_view key);

  void Number(double value);
  void Integer(std::int64_t value);
  void Boolean(bool value);
  void Null();
  void String(std::string_view text);

  // [x, y] on the lines of their own, as the tree of values writes a pair.
  void Pair(double x, double y);

  // A tree of values written in place, in the layout.
  void Tree(const nlohmann::ordered_json& value);

  // The text so far, every object and array closed.
  std::string Take() { return std::move(text_); }

 private:
  void Open(char bracket);
  // Before a value: a comma after the one before it, a new line and the
  // level's indent; nothing after a key.
  void Item();
  void Indent(std::size_t levels) { text_.append(2 * levels, ' '); }
  void Quoted(std::string_view text);

  // The digits of the numbers written lately, by their bits: a result
  // repeats its points in its outline, its edges and its lines.
  struct Digits {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: empty
    std::array<char, 31> text;
  };
  static constexpr std::size_t kDigitsBits = 11;
  std::unique_ptr<Digits[]> digits_ = std::make_unique<Digits[]>(std::size_t{1} << kDigitsBits);

  struct Level {
    char close;
    bool any = false;
  };
  std::string text_;
  std::vector<Level> levels_;
  bool after_key_ = false;
  bool compact_;
};

}  // namespace pertrak
