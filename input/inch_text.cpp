/*
 * Reads a typed length from left to right and keeps it as a ratio of whole numbers until the final
 * division to millimetres. ReadInchLength trims the text and runs a Reader on it; Read takes the
 * sign, decides between feet and inches, and leaves numbers, fractions and mixed amounts to
 * Number, ReadPart and Amount, which share the cursor at_. The first failure stores its two
 * messages through Fail, and the false result passes straight up. A Reader serves one text, since
 * nothing sets the cursor back to the start. ParseInches wraps the result in a message for a named
 * field.
 */
#include "input/inch_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "input/shown_text.h"

namespace pertrak {
namespace {

// Whole numbers of up to 38 digits: a length's numerator and denominator.
__extension__ typedef unsigned __int128 Wide;

// A non-negative rational number of inches.
struct Ratio {
  // The ratio need not be in lowest terms, but den is never zero: Number makes it a power of ten
  // and ReadPart refuses a zero denominator.
  Wide num = 0, den = 1;
};

// Euclid's algorithm. With a zero numerator it returns the denominator, so a zero length reduces
// to 0/1.
Wide Gcd(Wide a, Wide b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

long double Extended(Wide v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const auto low = static_cast<std::uint64_t>(v);
  if (high == 0) return static_cast<long double>(low);
  // Multiplying by a power of two only moves the exponent, so the scaling itself does not round.
  return static_cast<long double>(high) * 0x1p64L + static_cast<long double>(low);
}

std::string Text(Wide v) {
  std::string digits;
  // The body runs before the test, so that zero gives "0" and not an empty string.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return digits;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// One number or fraction as typed: 12, 12.5, 5/4.
struct Part {
  // A view into the reader's text, not a copy: Amount finds the part's offset from this pointer.
  std::string_view typed;
  Ratio value;
  // False for "5." as well, since a typed point is enough to make it a decimal.
  bool whole = false;     // digits only
  bool fraction = false;  // a/b
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The length, its sign apart.
  bool Read(Ratio& inches, bool& negative);

  std::string why, why_russian;

 private:
  bool AtEnd() const { return at_ == text_.size(); }
  // The NUL at the end is no digit, space or mark, so scanning loops stop there by themselves.
  // Whether the text has ended is asked of AtEnd.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  // The length of the foot or inch mark (' or ", or a prime) at `at`, or 0.
  std::size_t MarkAt(bool foot, std::size_t at) const {
    if (at < text_.size() && text_[at] == (foot ? '\'' : '"')) return 1;
    // A prime takes three bytes in UTF-8, so the cursor must move by the returned length. Here
    // `at` may equal the text's size, but substr throws beyond it.
    return text_.substr(at).starts_with(foot ? "\u2032" : "\u2033") ? 3 : 0;
  }
  std::size_t Mark(bool foot) const { return MarkAt(foot, at_); }
  bool Fail(std::string english, std::string russian) {
    why = std::move(english);
    why_russian = std::move(russian);
    return false;
  }
  std::string Rest() const { return ShownText(text_.substr(at_)); }
  // The text from `start` to the cursor, so what a message quotes depends on how far at_ has moved
  // when this is called.
  std::string_view From(std::size_t start) const { return text_.substr(start, at_ - start); }
  void SkipSpaces() {
    while (IsSpace(Peek())) ++at_;
  }
  bool Number(Part& out);
  bool ReadPart(Part& out);
  bool Amount(const Part& first, Ratio& out, std::string_view& typed);

  std::string_view text_;
  std::size_t at_ = 0;
};

// digits [point digits] or point digits, the point being . or ,
bool Reader::Number(Part& out) {
  const std::size_t start = at_;
  std::string digits;
  std::size_t fraction_digits = 0;
  bool point = false, any = false;
  while (IsDigit(Peek())) {
    // Leading zeros are dropped on both sides of the point, while fraction_digits still counts
    // them: .005 gives the digits "5" and a count of 3, that is 5/1000.
    if (!digits.empty() || Peek() != '0') digits += Peek();
    any = true;
    ++at_;
  }
  if (Peek() == '.' || Peek() == ',') {
    point = true;
    ++at_;
    while (IsDigit(Peek())) {
      if (!digits.empty() || Peek() != '0') digits += Peek();
      ++fraction_digits;
      any = true;
      ++at_;
    }
  }
  if (!any) {
    // A lone point has been passed by now; going back lets the message quote it.
    at_ = start;
    return Fail("a number is expected at '" + Rest() + "'", "ожидалось число на месте «" + Rest() + "»");
  }
  const std::string typed(From(start));
  if (Peek() == '.' || Peek() == ',') {
    return Fail("two decimal points in " + typed + Peek(), "две десятичные точки в " + typed + Peek());
  }
  // Zeros ending the decimal fraction change nothing.
  if (digits.empty()) fraction_digits = 0;
  while (fraction_digits > 0 && digits.back() == '0') {
    digits.pop_back();
    --fraction_digits;
  }
  // Zeros after the point of a number below one are digits of its scale.
  const std::size_t counted = std::max(digits.size(), fraction_digits);
  // This bounds each numerator and denominator by 10^15. The largest product later on, feet x 12 x
  // denominator x 254, is then about 3 x 10^33, well below the 3.4 x 10^38 that Wide holds.
  if (counted > static_cast<std::size_t>(kInchDigits)) {
    return Fail("more than " + std::to_string(kInchDigits) + " digits in " + typed,
                "больше " + std::to_string(kInchDigits) + " цифр в числе " + typed);
  }
  out = Part{From(start), Ratio{0, 1}, !point, false};
  for (char c : digits) out.value.num = out.value.num * 10 + static_cast<unsigned>(c - '0');
  for (std::size_t i = 0; i < fraction_digits; ++i) out.value.den *= 10;
  return true;
}

// A number, or a fraction of two whole numbers.
bool Reader::ReadPart(Part& out) {
  const std::size_t start = at_;
  Part top;
  if (!Number(top)) return false;
  // Looks past the spaces without moving the cursor, because in 12 1/2 they are the separator that
  // Amount has yet to see.
  std::size_t after = at_;
  while (after < text_.size() && IsSpace(text_[after])) ++after;
  if (after != at_ && after < text_.size() && text_[after] == '/') {
    at_ = after + 1;
    return Fail("a space inside the fraction " + std::string(From(start)),
                "пробел внутри дроби " + std::string(From(start)));
  }
  if (Peek() != '/') {
    out = top;
    return true;
  }
  ++at_;
  if (IsSpace(Peek())) {
    SkipSpaces();
    return Fail("a space inside the fraction " + std::string(From(start)) + "...",
                "пробел внутри дроби " + std::string(From(start)) + "...");
  }
  // A point is let through to Number, so that 1/.5 is refused below for not being whole rather
  // than for having no denominator.
  if (!IsDigit(Peek()) && Peek() != '.' && Peek() != ',') {
    return Fail("no denominator after '" + std::string(From(start)) + "'",
                "нет знаменателя после «" + std::string(From(start)) + "»");
  }
  Part bottom;
  if (!Number(bottom)) return false;
  const std::string typed(From(start));
  if (Peek() == '/') {
    return Fail("more than one '/' in " + typed + "/...", "больше одной черты / в " + typed + "/...");
  }
  if (!top.whole || !bottom.whole) {
    return Fail("the numerator and the denominator of " + typed + " are whole numbers",
                "числитель и знаменатель дроби " + typed + " должны быть целыми");
  }
  if (bottom.value.num == 0) {
    return Fail("the fraction " + typed + " has a zero denominator",
                "у дроби " + typed + " знаменатель ноль");
  }
  // An improper fraction such as 5/4 is accepted here; Amount requires less than one only after a
  // whole number.
  out = Part{From(start), Ratio{top.value.num, bottom.value.num}, false, true};
  return true;
}

// An amount of inches starting with `first`: the number or fraction
// itself, or a whole number with a fraction after a hyphen or spaces.
bool Reader::Amount(const Part& first, Ratio& out, std::string_view& typed) {
  // `first` has been read already, so its start is recovered from its view, and the cursor stands
  // at its end.
  const std::size_t start = static_cast<std::size_t>(first.typed.data() - text_.data());
  const std::size_t end = at_;
  SkipSpaces();
  const bool hyphen = Peek() == '-';
  if (hyphen) {
    ++at_;
    SkipSpaces();
  }
  const bool number_next = IsDigit(Peek()) || Peek() == '.' || Peek() == ',';
  // A hyphen commits to a fraction, so 12- goes on and is refused below, while spaces count as a
  // joint only when a number follows them.
  if (at_ == end || (!hyphen && !number_next)) {
    // Nothing joined on: spaces before an inch mark are passed over.
    if (Mark(false) == 0) at_ = end;
    out = first.value;
    typed = first.typed;
    return true;
  }
  const std::string before(text_.substr(start, end - start));
  if (!number_next) {
    if (Peek() == '-' || Peek() == '+') {
      return Fail("a sign inside the length after " + before + "-",
                  "знак внутри длины после " + before + "-");
    }
    return Fail("a fraction is expected after " + before + "-", "после " + before + "- ожидалась дробь");
  }
  Part second;
  if (!ReadPart(second)) return false;
  const std::string both(From(start));
  // In 12-5 or 12 5 the second part is a plain number. The hyphen shows that a fraction was meant;
  // without it the message speaks of a split number.
  if (!second.fraction) {
    if (hyphen) {
      return Fail("a fraction is expected after " + before + "-, not " + std::string(second.typed),
                  "после " + before + "- ожидалась дробь, а не " + std::string(second.typed));
    }
    return Fail("a space inside the number " + both, "пробел внутри числа " + both);
  }
  if (!first.whole) {
    return Fail("a whole number goes before the fraction, not " + before,
                "перед дробью может стоять только целое число, а не " + before);
  }
  if (second.value.num >= second.value.den) {
    return Fail("the fraction " + std::string(second.typed) + " after the whole number " + before +
                    " is not less than one",
                "дробь " + std::string(second.typed) + " после целого числа " + before +
                    " не меньше единицы");
  }
  // For 12-1/2 this is (12 x 2 + 1) / 2 = 25/2.
  out = Ratio{first.value.num * second.value.den + second.value.num, second.value.den};
  typed = both;
  return true;
}

bool Reader::Read(Ratio& inches, bool& negative) {
  if (text_.empty()) return Fail("the text is empty", "текст пуст");
  // The sign is taken off before anything else and `inches` stays a magnitude, which is how a
  // minus comes to cover the fraction or the inches after feet too.
  negative = Peek() == '-';
  if (Peek() == '-' || Peek() == '+') {
    ++at_;
    if (IsSpace(Peek())) return Fail("a space after the sign", "пробел после знака");
  }
  Part first;
  if (!ReadPart(first)) return false;
  bool feet_read = false;
  std::string_view amount;  // the inches typed without feet
  std::size_t mark_at = at_;  // spaces may stand before the foot mark
  while (mark_at < text_.size() && IsSpace(text_[mark_at])) ++mark_at;
  // The foot mark decides the branch before Amount runs, and the cursor stays put until then so
  // that Amount still sees the spaces.
  if (const std::size_t mark = MarkAt(true, mark_at); mark != 0) {
    if (!first.whole) {
      return Fail("feet are a whole number, not " + std::string(first.typed),
                  "футы — целое число, а не " + std::string(first.typed));
    }
    at_ = mark_at + mark;
    if (Mark(true) != 0) {
      return Fail("two foot marks; inches are marked with \"",
                  "два знака футов подряд; дюймы отмечают знаком \"");
    }
    feet_read = true;
    // Feet alone, as in 5', end with this value: 60/1.
    inches = Ratio{first.value.num * 12, 1};
    SkipSpaces();
    if (Peek() == '-') {
      ++at_;
      SkipSpaces();
      if (AtEnd()) {
        return Fail("no inches after the hyphen that follows the feet",
                    "после футов и дефиса нет дюймов");
      }
    }
    if (!AtEnd()) {
      Part start;
      if (!ReadPart(start)) return false;
      Ratio in;
      std::string_view typed;
      if (!Amount(start, in, typed)) return false;
      // Compared by multiplying, so nothing is rounded: 11-15/16 is 191/16 and passes as 191 <
      // 192, while 12 is refused.
      if (in.num >= 12 * in.den) {
        return Fail("the inches after the feet, " + std::string(typed) + ", are 12 or more",
                    "дюймов после футов должно быть меньше 12, а введено " + std::string(typed));
      }
      // For 5'10 3/16" this is (60 x 16 + 163) / 16 = 1123/16, or 70.1875 inches.
      inches = Ratio{inches.num * in.den + in.num, in.den};
    }
  } else if (!Amount(first, inches, amount)) {
    return false;
  }
  SkipSpaces();
  bool inch_mark = false;
  if (const std::size_t mark = Mark(false); mark != 0) {
    at_ += mark;
    inch_mark = true;
  }
  if (AtEnd()) return true;
  // Catches 5-1/2', where the first part is whole but the foot mark comes after the joined
  // fraction; 5.5' is refused earlier.
  if (!inch_mark && !feet_read && Mark(true) != 0) {
    return Fail("feet are a whole number, not " + std::string(amount),
                "футы — целое число, а не " + std::string(amount));
  }
  if (text_.substr(at_).find('\'') != std::string_view::npos ||
      text_.substr(at_).find("\u2032") != std::string_view::npos) {
    return Fail("a foot mark after the inches", "знак футов после дюймов");
  }
  return Fail("'" + Rest() + "' after the length", "«" + Rest() + "» после длины лишнее");
}

}  // namespace

InchLength ReadInchLength(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  text = first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  Reader reader(text);
  Ratio inches;
  bool negative = false;
  InchLength out;
  if (!reader.Read(inches, negative)) {
    out.why = std::move(reader.why);
    out.why_russian = std::move(reader.why_russian);
    return out;
  }
  // mm = inches x 254 / 10, reduced, then one division.
  Wide num = inches.num * 254, den = inches.den * 10;
  // For 12-1/2 the ratio is 25 x 254 over 2 x 10, or 6350/20; the common divisor 10 leaves 635/2,
  // which is 317.5 mm.
  const Wide common = Gcd(num, den);
  num /= common;
  den /= common;
  const double mm = static_cast<double>(Extended(num) / Extended(den));
  if (!std::isfinite(mm)) {
    out.why = "the length " + Text(num) + "/" + Text(den) + " mm is beyond the largest number";
    out.why_russian = "длина " + Text(num) + "/" + Text(den) + " мм больше наибольшего числа";
    return out;
  }
  // The test on num keeps -0 from becoming a negative zero.
  out.mm = negative && num != 0 ? -mm : mm;
  return out;
}

std::string ParseInches(std::string_view text, std::string_view field, double& out_mm,
                        std::string& russian) {
  InchLength length = ReadInchLength(text);
  if (length.why.empty()) {
    out_mm = length.mm;
    // Cleared so that a refusal from an earlier call does not outlast a successful one.
    russian.clear();
    return {};
  }
  const std::string prefix = field.empty() ? std::string() : std::string(field) + ": ";
  // The message quotes the text as it was passed in, with its outer spaces, since ReadInchLength
  // trims only its own view.
  const std::string shown = ShownText(text);
  russian = prefix + "«" + shown + "» не длина в дюймах: " + length.why_russian +
            "; введите длину как " + kInchFormsRussian;
  return prefix + "'" + shown + "' is not a length in inches: " + length.why + "; give " + kInchForms;
}

std::string ParseInches(std::string_view text, std::string_view field, double& out_mm) {
  std::string russian;
  return ParseInches(text, field, out_mm, russian);
}

}  // namespace pertrak
