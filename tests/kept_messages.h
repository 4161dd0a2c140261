// Message boxes for a window test: they show nothing and keep every
// message told, in order.
#pragma once

#include <QString>
#include <vector>

#include "app/message_boxes.h"

namespace pertrak::testing {

class KeptMessages : public MessageBoxes {
 public:
  void Information(const QString& message) override { shown.push_back(message); }
  void Error(const QString& message) override { shown.push_back(message); }
  std::vector<QString> shown;
};

}  // namespace pertrak::testing
