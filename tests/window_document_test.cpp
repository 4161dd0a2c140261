// The window's document: each fitting keeps its own texts and result, the
// result follows the options, and the job knows when it has changed.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>

#include "app/fitting_document.h"
#include "export/job_document.h"
#include "output/fitting_catalogue.h"

namespace {

// A length every fitting has: its height H, or the first length it takes
// (an elbow's radius).
std::string LengthName(const pertrak::FittingInfo& info) {
  if (info.Parameter("H") != nullptr) return "H";
  for (const pertrak::FittingParameter& p : info.parameters) {
    if (p.kind == pertrak::ParameterKind::Length) return p.name;
  }
  ADD_FAILURE() << info.id << " has no length";
  return "H";
}

// That length typed differently from its default.
pertrak::ParameterTexts ChangedHeight(const pertrak::FittingInfo& info, const std::string& text) {
  return {{LengthName(info), text}};
}

// The lines the catalogue itself gives for `texts` and `options`.
std::vector<std::string> LinesOf(const pertrak::Fitting& fitting, const pertrak::ParameterTexts& texts,
                                 const pertrak::ShopOptions& options, pertrak::RunFlags flags = {}) {
  const pertrak::FittingResult r = fitting.run(texts, options, flags);
  EXPECT_FALSE(r.failure.has_value()) << fitting.info.id;
  return r.lines;
}

TEST(FittingDocument, EveryFittingStartsAtItsDefaultsAndCalculatesAsTheCatalogueDoes) {
  FittingDocument doc;
  const std::vector<pertrak::Fitting> catalogue = pertrak::FittingCatalogue();
  ASSERT_EQ(doc.Catalogue().size(), catalogue.size());
  ASSERT_GE(catalogue.size(), 2u);
  for (int k = 0; k < static_cast<int>(catalogue.size()); ++k) {
    SCOPED_TRACE(catalogue[k].info.id);
    doc.SetFitting(k);
    ASSERT_EQ(doc.CurrentIndex(), k);
    EXPECT_EQ(doc.Info().id, catalogue[k].info.id);
    for (const pertrak::FittingParameter& p : catalogue[k].info.parameters) {
      EXPECT_EQ(doc.Texts().at(p.name), p.default_text) << p.name;
    }
    EXPECT_EQ(doc.Result(), nullptr);
    QSignalSpy result_changed(&doc, &FittingDocument::resultChanged);
    doc.SetTexts(ChangedHeight(doc.Info(), "333"));
    ASSERT_TRUE(doc.Calculate());
    EXPECT_EQ(result_changed.count(), 1);
    ASSERT_NE(doc.Result(), nullptr);
    EXPECT_EQ(doc.Result()->fitting, catalogue[k].info.id);
    EXPECT_EQ(doc.Result()->lines, LinesOf(catalogue[k], doc.Texts(), {}));
    EXPECT_FALSE(doc.Failure().has_value());
  }
}

TEST(FittingDocument, EachFittingKeepsItsTextsAndResultWhenAnotherIsShown) {
  FittingDocument doc;
  const int count = static_cast<int>(doc.Catalogue().size());
  // Each fitting calculated with texts of its own.
  std::vector<std::vector<std::string>> lines(count);
  for (int k = 0; k < count; ++k) {
    doc.SetFitting(k);
    doc.SetTexts(ChangedHeight(doc.Info(), std::to_string(310 + 7 * k)));
    ASSERT_TRUE(doc.Calculate());
    lines[k] = doc.Result()->lines;
  }
  // Shown again, both ways round: the same texts and the same result,
  // which the catalogue gives for those texts.
  for (int pass = 0; pass < 2; ++pass) {
    for (int step = 0; step < count; ++step) {
      const int k = pass == 0 ? step : count - 1 - step;
      const int before = doc.CurrentIndex();
      QSignalSpy fitting_changed(&doc, &FittingDocument::fittingChanged);
      doc.SetFitting(k);
      ASSERT_EQ(doc.CurrentIndex(), k);
      EXPECT_EQ(fitting_changed.count(), before == k ? 0 : 1);
      SCOPED_TRACE(doc.Info().id);
      EXPECT_EQ(doc.Texts().at(LengthName(doc.Info())), std::to_string(310 + 7 * k));
      ASSERT_NE(doc.Result(), nullptr);
      EXPECT_EQ(doc.Result()->lines, lines[k]);
      EXPECT_EQ(doc.Result()->lines, LinesOf(doc.Current(), doc.Texts(), {}));
    }
  }
  // Lines of different texts differ, so the check above could tell them apart.
  EXPECT_NE(LinesOf(doc.Current(), ChangedHeight(doc.Info(), "310"), {}),
            LinesOf(doc.Current(), ChangedHeight(doc.Info(), "317"), {}));
}

TEST(FittingDocument, ChangedTextsDropTheResultAndARefusalNamesItsParameter) {
  FittingDocument doc;
  for (int k = 0; k < static_cast<int>(doc.Catalogue().size()); ++k) {
    doc.SetFitting(k);
    SCOPED_TRACE(doc.Info().id);
    ASSERT_TRUE(doc.Calculate());
    // The same texts again keep it.
    doc.SetTexts(doc.Texts());
    EXPECT_NE(doc.Result(), nullptr);
    QSignalSpy result_changed(&doc, &FittingDocument::resultChanged);
    doc.SetTexts(ChangedHeight(doc.Info(), "abc"));
    EXPECT_EQ(doc.Result(), nullptr);
    EXPECT_EQ(result_changed.count(), 1);
    EXPECT_FALSE(doc.Calculate());
    EXPECT_EQ(doc.Result(), nullptr);
    ASSERT_TRUE(doc.Failure().has_value());
    EXPECT_EQ(doc.Failure()->field, LengthName(doc.Info()));
    EXPECT_FALSE(doc.Failure()->detail.empty());
    doc.ClearResult();
    EXPECT_FALSE(doc.Failure().has_value());
  }
}

TEST(FittingDocument, ResultsFollowTheOptionsAndTheBenchView) {
  FittingDocument doc;
  const int count = static_cast<int>(doc.Catalogue().size());
  for (int k = 0; k < count; ++k) {
    doc.SetFitting(k);
    ASSERT_TRUE(doc.Calculate());
  }
  pertrak::ShopOptions two;
  two.pieces = 2;
  // The options reach the fitting shown at once, and every other one when
  // it is shown again.
  doc.SetFitting(0);
  QSignalSpy result_changed(&doc, &FittingDocument::resultChanged);
  doc.SetOptions(two);
  EXPECT_EQ(result_changed.count(), 1);
  for (int k = 0; k < count; ++k) {
    doc.SetFitting(k);
    SCOPED_TRACE(doc.Info().id);
    ASSERT_NE(doc.Result(), nullptr);
    EXPECT_EQ(doc.Result()->lines, LinesOf(doc.Current(), doc.Texts(), two));
    // Only a fitting cut into pieces at all is cut into two.
    EXPECT_EQ(doc.Result()->lines != LinesOf(doc.Current(), doc.Texts(), {}), doc.Info().Takes("pieces"));
  }
  // The bench's figures, for the fittings that have them.
  doc.SetOptions({});
  doc.SetFitting(0);
  doc.SetBenchView(true, false);
  for (int k = 0; k < count; ++k) {
    doc.SetFitting(k);
    SCOPED_TRACE(doc.Info().id);
    ASSERT_NE(doc.Result(), nullptr);
    EXPECT_EQ(doc.Result()->with_bench, doc.Info().Takes("bench"));
    const bool bench = doc.Info().Takes("bench");
    EXPECT_EQ(doc.Result()->lines, LinesOf(doc.Current(), doc.Texts(), {}, {bench, false}));
    if (bench) EXPECT_NE(doc.Result()->lines, LinesOf(doc.Current(), doc.Texts(), {}));
  }
}

TEST(FittingDocument, JobsOpenTheirFittingAndKnowWhenTheyChanged) {
  FittingDocument doc;
  EXPECT_FALSE(doc.Changed());
  EXPECT_TRUE(doc.JobPath().isEmpty());
  for (int k = 0; k < static_cast<int>(doc.Catalogue().size()); ++k) {
    const pertrak::FittingInfo& info = doc.Catalogue()[k].info;
    SCOPED_TRACE(info.id);
    // Shown from another fitting with a result there.
    doc.SetFitting(k == 0 ? 1 : 0);
    ASSERT_TRUE(doc.Calculate());
    const std::string length = LengthName(info);
    pertrak::ParameterTexts texts{{length, "444"}, {"S", "0.8"}};
    // Two pieces, or for a fitting that is one piece a strip along its
    // bottom.
    pertrak::ShopOptions options;
    if (info.Takes("pieces")) {
      options.pieces = 2;
    } else {
      options.bottom = 5;
    }
    const pertrak::Job job = pertrak::MakeJob(info.id, texts, options, false);
    QSignalSpy fitting_changed(&doc, &FittingDocument::fittingChanged);
    QSignalSpy job_changed(&doc, &FittingDocument::jobChanged);
    ASSERT_TRUE(doc.OpenJob(job, QStringLiteral("/jobs/a.pertrak-job")));
    EXPECT_EQ(fitting_changed.count(), 1);
    EXPECT_GE(job_changed.count(), 1);
    EXPECT_EQ(doc.CurrentIndex(), k);
    EXPECT_EQ(doc.Texts().at(length), "444");
    EXPECT_EQ(doc.Texts().at("S"), "0.8");
    EXPECT_EQ(doc.Options().pieces, options.pieces);
    EXPECT_EQ(doc.Options().bottom, options.bottom);
    EXPECT_EQ(doc.JobPath(), QStringLiteral("/jobs/a.pertrak-job"));
    EXPECT_FALSE(doc.Changed());
    EXPECT_EQ(doc.ResultOf(k == 0 ? 1 : 0), nullptr);  // every result went with the old job
    EXPECT_EQ(pertrak::JobDocument(doc.CurrentJob()), pertrak::JobDocument(job));
    // A text typed, then typed back.
    doc.SetTexts({{length, "445"}});
    EXPECT_TRUE(doc.Changed());
    doc.SetTexts({{length, "444"}});
    EXPECT_FALSE(doc.Changed());
    // The options, then saved.
    doc.SetOptions({});
    EXPECT_TRUE(doc.Changed());
    doc.MarkSaved(QStringLiteral("/jobs/b.pertrak-job"));
    EXPECT_FALSE(doc.Changed());
    EXPECT_EQ(doc.JobPath(), QStringLiteral("/jobs/b.pertrak-job"));
  }
  // A fitting the catalogue lacks changes nothing.
  const int before = doc.CurrentIndex();
  pertrak::Job foreign = doc.CurrentJob();
  foreign.fitting = "no-such-fitting";
  EXPECT_FALSE(doc.OpenJob(foreign, QStringLiteral("/jobs/c.pertrak-job")));
  EXPECT_EQ(doc.CurrentIndex(), before);
  EXPECT_EQ(doc.JobPath(), QStringLiteral("/jobs/b.pertrak-job"));
  // A new job: the defaults, no file.
  doc.SetTexts(ChangedHeight(doc.Info(), "500"));
  doc.NewJob({});
  EXPECT_TRUE(doc.JobPath().isEmpty());
  EXPECT_FALSE(doc.Changed());
  for (const pertrak::FittingParameter& p : doc.Info().parameters) {
    EXPECT_EQ(doc.Texts().at(p.name), p.default_text) << p.name;
  }
}

}  // namespace
