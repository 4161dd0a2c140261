#include "export/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "input/shown_text.h"

namespace pertrak {
namespace {

// The length of the well-formed UTF-8 character at text[i], or 0: one
// byte for printable ASCII that needs no escape, two to four for the
// characters above it.
std::size_t PlainCharacter(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return c >= 0x20 && c != '"' && c != '\\' ? 1 : 0;
  return Utf8Length(text, i);
}

}  // namespace

void JsonText::Open(char bracket) {
  Item();
  text_ += bracket;
  levels_.push_back({bracket == '{' ? '}' : ']'});
}

void JsonText::Close() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.any && !compact_) {
    text_ += '\n';
    Indent(levels_.size());
  }
  text_ += level.close;
}

void JsonText::Item() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (compact_) {
    if (level.any) text_ += ',';
    level.any = true;
    return;
  }
  text_ += level.any ? ",\n" : "\n";
  level.any = true;
  Indent(levels_.size());
}

void JsonText::Key(std::string_view key) {
  Item();
  Quoted(key);
  text_ += compact_ ? ":" : ": ";
  after_key_ = true;
}

void JsonText::Number(double value) {
  Item();
  if (!std::isfinite(value)) {
    text_ += "null";
    return;
  }
  // memcpy rather than std::bit_cast, which the WebAssembly compiler's
  // library lacks.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Digits& d = digits_[(bits * 0x9E3779B97F4A7C15u) >> (64 - kDigitsBits)];
  if (d.length == 0 || d.bits != bits) {
    // The library's own shortest digits, so that every number reads as
    // dump writes it.
    std::array<char, 64> buffer;
    const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    d.bits = bits;
    d.length = static_cast<std::uint8_t>(end - buffer.data());
    std::copy(static_cast<const char*>(buffer.data()), end, d.text.begin());
  }
  text_.append(d.text.data(), d.length);
}

void JsonText::Integer(std::int64_t value) {
  Item();
  std::array<char, 24> buffer;
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  text_.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void JsonText::Boolean(bool value) {
  Item();
  text_ += value ? "true" : "false";
}

void JsonText::Null() {
  Item();
  text_ += "null";
}

void JsonText::String(std::string_view text) {
  Item();
  Quoted(text);
}

void JsonText::Pair(double x, double y) {
  OpenArray();
  Number(x);
  Number(y);
  Close();
}

void JsonText::Tree(const nlohmann::ordered_json& value) {
  Item();
  if (compact_) {
    text_ += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return;
  }
  // The tree's own lines, each indented to this level; a string in it
  // has its new lines escaped.
  const std::string tree = value.dump(2);
  for (const char c : tree) {
    text_ += c;
    if (c == '\n') Indent(levels_.size());
  }
}

void JsonText::Quoted(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = PlainCharacter(text, i);
    if (length == 0) {
      // An escape, or bytes that are not UTF-8: as the library writes
      // them, or as it refuses them.
      text_ += compact_ ? nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                        : nlohmann::json(std::string(text)).dump();
      return;
    }
    i += length;
  }
  text_ += '"';
  text_ += text;
  text_ += '"';
}

}  // namespace pertrak
