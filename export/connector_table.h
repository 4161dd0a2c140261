// The shop's table of connectors as a JSON file, by default connectors.json
// in the user's settings folder:
//   {"format": "pertrak-connectors", "version": 1, "connectors": [
//     {"name": "pittsburgh", "title_ru": "замок Питтсбург",
//      "title_en": "Pittsburgh lock", "place": "seams",
//      "first": {"width": 25, "folds": [8, 16]},
//      "second": {"width": 6, "folds": []}},
//     {"name": "drive", ..., "place": "ends", "first": {"width": 13, "folds": [6.5]}}]}
// Widths and folds are in mm, each fold a distance from the edge; an end
// ("ends") has no "second".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "input/connector.h"

namespace pertrak {

inline constexpr const char* kConnectorsFileName = "connectors.json";

// The table's document, with its line end.
std::string ConnectorTableDocument(const ConnectorTable& table);

struct ConnectorTableRead {
  bool ok = false;
  ConnectorTable table;
  std::string error;    // what is wrong, when !ok
  std::string russian;  // the same in Russian
};

// Reads a table from its document's bytes; the first thing wrong with it
// when it is damaged.
ConnectorTableRead ParseConnectorTable(std::string_view bytes);

// The default table's path: $XDG_CONFIG_HOME/pertrak/connectors.json, or
// ~/.config/pertrak/connectors.json; empty when neither folder is known.
std::string DefaultConnectorsPath();

// Reads the table at `path`; the messages name the file. With
// `missing_is_default`, a file that does not exist gives the defaults.
ConnectorTableRead ReadConnectorFile(const std::string& path, bool missing_is_default);

// The table in use: the file `given` when not empty (which must exist),
// otherwise the default path's, or the defaults when it has none.
ConnectorTableRead ReadConnectorsInUse(const std::string& given);

}  // namespace pertrak
