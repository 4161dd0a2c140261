// Connectors in the window: chosen by name for each edge in the shop
// options, giving their strips' widths; the table edited in its grid,
// refused while something in it is wrong, kept in the settings folder for
// the next dialog and the next job.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <vector>
#include <string>

#include "app/connector_table_dialog.h"
#include "app/shop_options_dialog.h"
#include "scratch_dir.h"

namespace {

// The settings folder a scratch directory for the test, as it was after.
class ConfigHome {
 public:
  explicit ConfigHome(const std::string& path) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous_ = old;
    setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  }
  ~ConfigHome() {
    if (previous_) {
      setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

 private:
  std::optional<std::string> previous_;
};

void Choose(QComboBox* box, const char* name) {
  const int at = box->findData(QString::fromLatin1(name));
  ASSERT_GE(at, 0) << name;
  box->setCurrentIndex(at);
}

TEST(WindowConnectorsTest, ChosenByNameTheyGiveTheirStrips) {
  pertrak::testing::ScratchDir dir{"pertrak-connectors"};
  const ConfigHome home(dir.path().string());
  ShopOptionsDialog dialog(pertrak::ShopOptions{});
  // Each edge is offered the connectors that go there.
  EXPECT_GE(dialog.seam_connector()->findData(QStringLiteral("pittsburgh")), 0);
  EXPECT_LT(dialog.seam_connector()->findData(QStringLiteral("drive")), 0);
  EXPECT_LT(dialog.top_connector()->findData(QStringLiteral("pittsburgh")), 0);
  Choose(dialog.seam_connector(), "pittsburgh");
  Choose(dialog.top_connector(), "flange");
  EXPECT_FALSE(dialog.seam_first()->isEnabled());
  EXPECT_TRUE(dialog.bottom()->isEnabled());
  EXPECT_DOUBLE_EQ(dialog.seam_first()->value(), 25);
  EXPECT_DOUBLE_EQ(dialog.seam_second()->value(), 6);
  dialog.bottom()->setValue(4);
  const pertrak::ShopOptions read = dialog.Options();
  ASSERT_TRUE(read.connectors.seam && read.connectors.top);
  EXPECT_FALSE(read.connectors.bottom);
  EXPECT_EQ(read.connectors.seam->name, "pittsburgh");
  EXPECT_EQ(read.connectors.seam->title_ru, "замок Питтсбург");
  EXPECT_DOUBLE_EQ(read.seam_first, 25);
  EXPECT_DOUBLE_EQ(read.seam_second, 6);
  EXPECT_DOUBLE_EQ(read.top, 35);
  EXPECT_DOUBLE_EQ(read.bottom, 4);
  // Opened again with those options, the same choices stand.
  ShopOptionsDialog again(read);
  EXPECT_EQ(again.seam_connector()->currentData().toString(), QStringLiteral("pittsburgh"));
  EXPECT_EQ(again.bottom_connector()->currentIndex(), 0);
}

TEST(WindowConnectorsTest, TableIsEditedCheckedAndKept) {
  pertrak::testing::ScratchDir dir{"pertrak-connectors"};
  const ConfigHome home(dir.path().string());
  ConnectorTableDialog grid(pertrak::DefaultConnectors());
  ASSERT_EQ(grid.grid()->rowCount(), static_cast<int>(pertrak::DefaultConnectors().size()));
  EXPECT_EQ(grid.Table(), pertrak::DefaultConnectors());
  grid.grid()->item(0, 4)->setText(QStringLiteral("30,5"));
  grid.grid()->item(0, 5)->setText(QStringLiteral("8 20"));
  pertrak::ConnectorTable edited = grid.Table();
  EXPECT_DOUBLE_EQ(edited[0].first.width, 30.5);
  EXPECT_EQ(edited[0].first.folds, (std::vector<double>{8, 20}));
  EXPECT_TRUE(grid.Problem().isEmpty());
  // A fold outside its strip, or a name twice, keeps the dialog open and says why.
  for (const auto& [row, col, text] : {std::tuple{0, 5, "8 40"}, std::tuple{1, 0, "pittsburgh"}}) {
    const QString before = grid.grid()->item(row, col)->text();
    grid.grid()->item(row, col)->setText(QString::fromUtf8(text));
    grid.accept();
    EXPECT_NE(grid.result(), QDialog::Accepted) << text;
    EXPECT_FALSE(grid.problem()->text().isEmpty()) << text;
    grid.grid()->item(row, col)->setText(before);
  }
  // Kept in the settings folder: the next dialog and a job's names read it.
  QString reason;
  ASSERT_TRUE(SaveConnectorsInUse(edited, reason)) << reason.toStdString();
  EXPECT_EQ(ConnectorsInUse(), edited);
  ShopOptionsDialog dialog(pertrak::ShopOptions{});
  Choose(dialog.seam_connector(), "pittsburgh");
  EXPECT_DOUBLE_EQ(dialog.seam_first()->value(), 30.5);
  pertrak::ShopOptions job;
  job.connectors.seam = pertrak::Connector{.name = "pittsburgh"};
  QString problem;
  ASSERT_TRUE(ResolveConnectors(job, problem)) << problem.toStdString();
  EXPECT_DOUBLE_EQ(job.seam_first, 30.5);
  EXPECT_EQ(job.connectors.seam->title_ru, "замок Питтсбург");
  pertrak::ShopOptions wrong;
  wrong.connectors.seam = pertrak::Connector{.name = "drive"};
  EXPECT_FALSE(ResolveConnectors(wrong, problem));
  EXPECT_TRUE(problem.contains(QStringLiteral("drive"))) << problem.toStdString();
}

// A shop's table that does not read is said in the dialog, which offers
// the built-in one, and a job naming connectors is not opened on it.
TEST(WindowConnectorsTest, DamagedTableIsSaidNotPassedOver) {
  pertrak::testing::ScratchDir dir{"pertrak-connectors"};
  const ConfigHome home(dir.path().string());
  std::filesystem::create_directories(dir.path() / "pertrak");
  std::ofstream(dir.path() / "pertrak" / "connectors.json") << "{\"format\": \"pertrak-connectors\", \"version\": 1";
  QString problem;
  EXPECT_EQ(ConnectorsInUse(&problem), pertrak::DefaultConnectors());
  EXPECT_FALSE(problem.isEmpty());
  ShopOptionsDialog dialog(pertrak::ShopOptions{});
  EXPECT_TRUE(dialog.table_problem()->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.table_problem()->text().contains(problem)) << dialog.table_problem()->text().toStdString();
  pertrak::ShopOptions job;
  job.connectors.seam = pertrak::Connector{.name = "pittsburgh"};
  QString refused;
  EXPECT_FALSE(ResolveConnectors(job, refused));
  EXPECT_EQ(refused, problem);
  // Without one, nothing is said.
  std::filesystem::remove(dir.path() / "pertrak" / "connectors.json");
  ShopOptionsDialog plain(pertrak::ShopOptions{});
  EXPECT_FALSE(plain.table_problem()->isVisibleTo(&plain));
}

}  // namespace
