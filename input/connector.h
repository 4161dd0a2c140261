// Connectors by name: the seams that close a piece along its cuts and the
// joints at its ends, each with the strip it adds to every edge it joins
// and the fold lines on that strip. A shop keeps its own table of them;
// the defaults are starting values it checks and edits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/language.h"

namespace pertrak {

// Where a connector goes: on the cuts (a seam) or along the bottom and the
// top edges (an end).
enum class ConnectorPlace { Seam, End };

// The strip on one edge: its width and its fold lines, each a distance
// from the edge in mm, more than 0 and less than the width (the edge
// itself is marked on every strip).
struct ConnectorStrip {
  double width = 0;
  std::vector<double> folds;
  bool operator==(const ConnectorStrip&) const = default;
};

struct Connector {
  std::string name;      // as typed: "pittsburgh"
  std::string title_ru;  // "замок Питтсбург"
  std::string title_en;  // "Pittsburgh lock"
  ConnectorPlace place = ConnectorPlace::Seam;
  // A seam's strips on the first and the second copy of each cut; an end's
  // strip is `first`, and `second` stays empty.
  ConnectorStrip first, second;
  bool operator==(const Connector&) const = default;
};

using ConnectorTable = std::vector<Connector>;

// The table a shop starts from.
ConnectorTable DefaultConnectors();

// The connector's title in `language`: "замок Питтсбург", "Pittsburgh lock".
const std::string& ConnectorTitle(const Connector& connector, Language language);

// "seams" or "ends", as the table file and the messages name them.
std::string_view ConnectorPlaceName(ConnectorPlace place);

// The connector named `name` in `table`, or null.
const Connector* FindConnector(const ConnectorTable& table, std::string_view name);

// What is wrong with `table`, or an empty string: every connector named
// (lower-case letters, digits and '-'), each name once, its titles given,
// its widths 0 or more and finite, each fold inside its strip, an end's
// second strip empty.
std::string ConnectorTableProblem(const ConnectorTable& table);

// The connectors chosen by name for a pattern's edges: the seam's on
// every cut, the bottom's and the top's. A chosen connector's strips are
// the widths the pattern is cut with (ShopOptions' seam_first ... top).
struct ConnectorChoice {
  std::optional<Connector> seam, bottom, top;
  // The table further names are read from (a batch row's): null for the
  // defaults.
  std::shared_ptr<const ConnectorTable> table;
  bool Any() const { return seam || bottom || top; }
  bool operator==(const ConnectorChoice&) const = default;
};

// Which of a choice's edges: the seam, the bottom, the top.
enum class ConnectorEdge { Seam, Bottom, Top };

// "seam_connector", "bottom_connector", "top_connector": the option's
// name in a job and a batch column.
std::string_view ConnectorOptionName(ConnectorEdge edge);

// The choice's connector for `edge`.
std::optional<Connector>& ChosenFor(ConnectorChoice& choice, ConnectorEdge edge);

// A name chosen for `edge` that the table does not have for it, and what
// the edge accepts (as ParseConnector says it).
struct UnreadConnector {
  ConnectorEdge edge = ConnectorEdge::Seam;
  std::string name, accepts;
};

// Reads every connector `choice` names (by its name alone, as a job or a
// request keeps it) from `table`, edge by edge; the first that does not
// read, or nothing.
std::optional<UnreadConnector> ReadChosenConnectors(ConnectorChoice& choice, const ConnectorTable& table);

// Reads the name `text` for `edge` from `table` into `out`: an empty
// string, or what is wrong ("one of pittsburgh, snap-lock, ...: the
// connectors of the table"; "a connector for seams: ..." for one that
// goes elsewhere).
std::string ParseConnector(std::string_view text, ConnectorEdge edge, const ConnectorTable& table,
                           std::optional<Connector>& out);

// The table's names for `place`, "pittsburgh, snap-lock, ...".
std::string ConnectorNames(const ConnectorTable& table, ConnectorPlace place);

// The refusal's line in Russian for a connector name that does not read.
std::string ConnectorRefusalRussian(ConnectorEdge edge, const ConnectorTable& table);

}  // namespace pertrak
