/*
 * Supplies the built-in table of connectors, checks a table for mistakes and turns a connector's
 * name into a full copy of its table entry. Bottom and top edges both draw on the entries for
 * ends, while the seam draws on those for seams. Failures come back as text, and an empty string
 * means success, so callers must test the result before using the output. Lookup takes the first
 * entry with a matching name, which is why the table check refuses repeated names.
 */
#include "input/connector.h"

#include <algorithm>
#include <cmath>

#include "input/float_text.h"

namespace pertrak {
namespace {

bool NameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// The width is tested first, so the folds are compared with a finite number. Folds lie strictly
// inside the strip: 8 and 16 fit a width of 25, a fold at 25 is refused, and a strip of width 0
// can have none.
std::string StripProblem(const Connector& c, const ConnectorStrip& strip, const char* which) {
  const std::string where = "connector \"" + c.name + "\", " + which + " strip: ";
  if (!std::isfinite(strip.width) || strip.width < 0) return where + "the width is not a number of mm, 0 or more";
  for (double fold : strip.folds) {
    if (!std::isfinite(fold) || !(fold > 0) || !(fold < strip.width)) {
      return where + "fold " + ShortestText(fold) + " mm is not inside the strip (more than 0, less than " +
             ShortestText(strip.width) + ")";
    }
  }
  return {};
}

}  // namespace

ConnectorTable DefaultConnectors() {
  using P = ConnectorPlace;
  return {
      {"pittsburgh", "замок Питтсбург", "Pittsburgh lock", P::Seam, {25, {8, 16}}, {6, {}}},
      {"snap-lock", "защелкивающийся замок", "button-punch snap lock", P::Seam, {16, {5, 10}}, {13, {}}},
      {"standing-seam", "стоячий фальц", "standing seam", P::Seam, {25, {12}}, {13, {}}},
      {"lap", "внахлест", "plain lap", P::Seam, {25, {}}, {0, {}}},
      {"drive", "рейки S и C", "slip and drive", P::End, {13, {6.5}}, {}},
      {"flange", "отбортовка под фланец", "flanged end", P::End, {35, {25}}, {}},
  };
}

const std::string& ConnectorTitle(const Connector& connector, Language language) {
  return language == Language::English ? connector.title_en : connector.title_ru;
}

std::string_view ConnectorPlaceName(ConnectorPlace place) {
  return place == ConnectorPlace::Seam ? "seams" : "ends";
}

// The result points into `table`, so it is valid only while the table lives unchanged; null means
// no entry has that name.
const Connector* FindConnector(const ConnectorTable& table, std::string_view name) {
  const auto it = std::find_if(table.begin(), table.end(), [name](const Connector& c) { return c.name == name; });
  return it == table.end() ? nullptr : &*it;
}

// Reports the first problem only; an empty table passes.
std::string ConnectorTableProblem(const ConnectorTable& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Connector& c = table[i];
    // The empty test is needed because all_of holds for an empty string. The message gives the
    // position, counted from 1, as the name may be unusable.
    if (c.name.empty() || !std::all_of(c.name.begin(), c.name.end(), NameCharacter)) {
      return "connector " + std::to_string(i + 1) + ": its name is not lower-case letters, digits and '-'";
    }
    // Comparing with earlier entries only tests each pair once and keeps an entry from matching
    // itself.
    for (std::size_t j = 0; j < i; ++j) {
      if (table[j].name == c.name) return "connector \"" + c.name + "\" is named twice";
    }
    if (c.title_ru.empty() || c.title_en.empty()) return "connector \"" + c.name + "\" lacks a title";
    if (std::string why = StripProblem(c, c.first, "first"); !why.empty()) return why;
    if (std::string why = StripProblem(c, c.second, "second"); !why.empty()) return why;
    if (c.place == ConnectorPlace::End && c.second != ConnectorStrip{}) {
      return "connector \"" + c.name + "\" goes on ends, which have one strip, not two";
    }
  }
  return {};
}

std::string_view ConnectorOptionName(ConnectorEdge edge) {
  switch (edge) {
    case ConnectorEdge::Seam: return "seam_connector";
    case ConnectorEdge::Bottom: return "bottom_connector";
    case ConnectorEdge::Top: return "top_connector";
  }
  return "";
}

std::string ConnectorNames(const ConnectorTable& table, ConnectorPlace place) {
  std::string names;
  for (const Connector& c : table) {
    if (c.place == place) names += (names.empty() ? "" : ", ") + c.name;
  }
  return names.empty() ? "(none in the table)" : names;
}

// Returns a reference into `choice`, so that an assignment through it changes the choice itself.
std::optional<Connector>& ChosenFor(ConnectorChoice& choice, ConnectorEdge edge) {
  return edge == ConnectorEdge::Seam ? choice.seam : edge == ConnectorEdge::Bottom ? choice.bottom : choice.top;
}

// Only the name of each choice is read; the rest is replaced from the table. It stops at the first
// refusal, leaving earlier edges already replaced and later ones untouched.
std::optional<UnreadConnector> ReadChosenConnectors(ConnectorChoice& choice, const ConnectorTable& table) {
  for (const ConnectorEdge edge : {ConnectorEdge::Seam, ConnectorEdge::Bottom, ConnectorEdge::Top}) {
    std::optional<Connector>& chosen = ChosenFor(choice, edge);
    if (!chosen) continue;
    const std::string name = chosen->name;
    if (std::string accepts = ParseConnector(name, edge, table, chosen); !accepts.empty()) {
      return UnreadConnector{edge, name, std::move(accepts)};
    }
  }
  return std::nullopt;
}

// `out` is written only on success, so a refused name leaves the previous choice in place.
std::string ParseConnector(std::string_view text, ConnectorEdge edge, const ConnectorTable& table,
                           std::optional<Connector>& out) {
  const ConnectorPlace place = edge == ConnectorEdge::Seam ? ConnectorPlace::Seam : ConnectorPlace::End;
  const std::string known = ConnectorNames(table, place);
  const Connector* found = FindConnector(table, text);
  if (found == nullptr) return "one of " + known + ": the connectors for " + std::string(ConnectorPlaceName(place));
  // A known name on the wrong edge gets its own answer: "drive" for the seam is told that it goes
  // on ends.
  if (found->place != place) {
    return "a connector for " + std::string(ConnectorPlaceName(place)) + " (" + known + "); " + found->name +
           " goes on " + std::string(ConnectorPlaceName(found->place));
  }
  out = *found;
  return {};
}

std::string ConnectorRefusalRussian(ConnectorEdge edge, const ConnectorTable& table) {
  const bool seam = edge == ConnectorEdge::Seam;
  const char* option = seam ? "Соединение шва" : edge == ConnectorEdge::Bottom ? "Соединение низа" : "Соединение верха";
  return std::string(option) + ": укажите " + (seam ? "соединение для швов: " : "соединение для торцов: ") +
         ConnectorNames(table, seam ? ConnectorPlace::Seam : ConnectorPlace::End);
}

}  // namespace pertrak
