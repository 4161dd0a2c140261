/*
 * Presents the rectangular fitting as a described set of parameters and a function that runs it.
 * RunRect refuses unknown names, fills the fields from the given texts or the defaults, lets
 * WorkOutPiece calculate, and copies lines, table, solid and figures into the result. Script,
 * template and card are closures made from the same shared PieceResult, which keeps it alive after
 * the run returns. RectFiles uses the same SetFiles step for a calculation the caller already has.
 */
#include "output/rect_fitting.h"

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "output/shop_report.h"

namespace pertrak {

namespace {

FittingInfo RectInfo() {
  FittingInfo info;
  info.id = "rect";
  info.title = "Переход с прямоугольника на прямоугольник";
  info.solid_title = "Переход в пространстве";
  const FieldTexts start;
  // The defaults come from a fresh FieldTexts and the names from FieldName. ReadRectTexts looks
  // the texts up by those same names, so a field added here has to be added to its list too.
  for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
    FittingParameter p;
    p.name = FieldName(f);
    p.label = p.name + ", мм";
    p.measures = FieldMeaning(f);
    p.kind = ParameterKind::Length;
    p.default_text = TextOf(start, f);
    p.bounds = FieldBound(f);
    info.parameters.push_back(std::move(p));
  }
  FittingParameter seam;
  seam.name = "seam";
  seam.label = "Шов";
  seam.measures = "ребро или середина грани, по которым деталь разрезана";
  seam.kind = ParameterKind::Choice;
  seam.default_text = "2-M2";
  seam.bounds = "ребро 0-M, 1-M1, 2-M2, 3-M3 или середина грани I, II, III, IV";
  // Choices and labels are matched by position, so I, the fifth choice, is shown by the fifth
  // label. Both lists must change together, and ParseSeam must accept each choice.
  seam.choices = {"0-M", "1-M1", "2-M2", "3-M3", "I", "II", "III", "IV"};
  seam.choice_labels = {"ребро 0-M",   "ребро 1-M1",  "ребро 2-M2",   "ребро 3-M3",
                        "середина I", "середина II", "середина III", "середина IV"};
  info.parameters.push_back(std::move(seam));
  FittingParameter dims;
  dims.name = "dims";
  dims.label = "Размеры";
  dims.measures = "что измеряют стороны сечений";
  dims.kind = ParameterKind::Choice;
  dims.default_text = "allowance";
  dims.bounds = "allowance (с припуском на толщину), outside (наружные), inside (внутренние) или mean (по средней линии)";
  dims.choices = {"allowance", "outside", "inside", "mean"};
  dims.choice_labels = {"с припуском на толщину", "наружные", "внутренние", "по средней линии"};
  info.parameters.push_back(std::move(dims));
  info.options = {"pieces", "strips", "turn", "sheet", "bench"};
  return info;
}

// The drawing of the piece `r` worked out from `texts` (the checks drawn
// too with `checks`), its script file and its PDF template titled `title`.
void SetFiles(FittingResult& out, const std::shared_ptr<const PieceResult>& r, const FieldTexts& texts,
              const std::string& title, bool checks) {
  // The closures below copy this scene, so changing out.scene later does not alter the files they
  // make.
  out.scene = r->Scene(checks);
  // The script draws lines only: the drawing without the bench's texts.
  out.script = [r, texts, scene = out.scene](const std::string& osmode) {
    // Without shop options the script comes straight from the layout, whether or not the bench is
    // on.
    if (!r->shop) return MakeScriptFile(texts, r->calculation->layout, r->calculation->model.lengths.M_0, osmode);
    return MakeSceneScriptFile(texts, r->with_bench ? r->PlainScene() : scene, osmode);
  };
  out.template_content = [r, title, scene = out.scene] {
    const ShopCalculation* shop = r->shop ? &*r->shop : nullptr;
    // Without a bench the template is printed with the result's own language, unit and rounding.
    // With one, its scene is replaced by the drawing above, so the checks appear in both or in
    // neither.
    if (!r->with_bench) return TemplateContent(*r->calculation, shop, title, r->Printed());
    PdfContent content = TemplateContent(*r->calculation, shop, title, *r->BenchPieces(), r->bench);
    content.scene = scene;
    return content;
  };
}

FittingResult RunRect(const FittingInfo& info, const ParameterTexts& given, const ShopOptions& options,
                      const RunFlags& flags) {
  FittingResult out;
  out.fitting = info.id;
  if ((out.failure = UnknownParameterRefusal(info, given))) return out;
  FieldTexts texts;
  ShopOptions shop = options;
  // shop is a copy of the caller's options, and its seam and dims are overwritten from the
  // parameters.
  if (auto why = ReadRectTexts(given, texts, shop)) {
    out.failure = std::move(why);
    return out;
  }
  // Decimal commas become points before the calculation; the piece's name and files use these
  // converted texts too.
  CommasToPoints(texts);
  auto r = std::make_shared<PieceResult>(WorkOutPiece(texts, shop, flags.bench));
  if (r->failure) {
    out.failure = r->failure;
    return out;
  }
  out.name = PieceName(texts);
  out.lines = r->Lines();
  out.table = r->Table();
  // The solid takes the sides through MeasuredDims, as the calculation does with shop options, so
  // that the view and the pattern show the same piece.
  out.solid = RectangularSolid(MeasuredDims(r->input, shop.dims), shop);
  out.with_bench = r->with_bench;
  const Calculation& c = *r->calculation;
  const ReportFigures fig = ComputeFigures(c.layout.G1, c.layout.G2, c.model.developed_area, c.entered.S);
  out.figures = {c.layout.G1, c.layout.G2, c.model.developed_area, fig.blank_area, fig.blank, fig.pattern};
  // For pieces the overall size covers the whole row with its gaps: two pieces 300 mm wide measure
  // 300 + 20 + 300 = 620 mm. The scene is made without the bench, since only its extent is wanted.
  if (r->shop) {
    // The pieces side by side as drawn.
    const ShopReport report = MakeShopReport(*r->shop);
    const Extent e = MakeShopScene(*r->shop).extent;
    out.figures = {e.max_x - e.min_x, e.max_y - e.min_y, r->shop->developed_area, report.blank_area,
                   report.blank, report.pieces};
  }
  SetFiles(out, r, texts, PieceName(texts), flags.checks);
  // The card needs the bench's figures, shown or not.
  out.card = [r, texts, shop] {
    if (r->with_bench) return MakeCardPlan(texts, *r->BenchPieces(), r->bench, PieceName(texts));
    // Without the bench the pieces are worked out when the card is asked for, from the accepted
    // input and the options with seam and dims already read.
    const ShopCalculation pieces = r->shop ? *r->shop : CalculateShop(r->input, shop);
    return MakeCardPlan(texts, pieces, BenchOfShop(pieces), PieceName(texts));
  };
  // This must stay the last use of r, which is empty after the move; the closures hold their own
  // shares.
  out.rect = std::move(r);
  return out;
}

}  // namespace

// A parameter that is not given takes its default, so shop.seam and shop.dims are set even when
// the caller's options held something else. The numbers are copied as text without being read. On
// a refusal the fields are already filled, so the outputs should be used only when nothing is
// returned.
std::optional<ResultFailure> ReadRectTexts(const ParameterTexts& given, FieldTexts& fields, ShopOptions& shop) {
  const FittingInfo info = RectInfo();
  for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
    TextOf(fields, f) = TextOrDefault(info, given, FieldName(f));
  }
  const std::string seam = TextOrDefault(info, given, "seam");
  // ParseSeam returns an empty string on success, otherwise what it accepts, which goes into the
  // refusal.
  if (const std::string accepts = ParseSeam(seam, shop.seam); !accepts.empty()) {
    return TextRefused("seam", seam, accepts, "seam");
  }
  const std::string dims = TextOrDefault(info, given, "dims");
  if (const std::string accepts = ParseDimsMeasure(dims, shop.dims); !accepts.empty()) {
    return TextRefused("dims", dims, accepts, "dims");
  }
  return std::nullopt;
}

// Fills only what SetFiles reads: language, calculation and pieces. Unit and rounding keep their
// defaults, and there is no bench, so lines, table, solid and card are left unset.
FittingResult RectFiles(const FieldTexts& texts, const Calculation& calculation, const ShopCalculation* shop,
                        const std::string& title, Language language) {
  auto r = std::make_shared<PieceResult>();
  r->language = language;
  r->calculation = calculation;
  if (shop != nullptr) r->shop = *shop;
  FittingResult out;
  out.fitting = "rect";
  out.name = title;
  SetFiles(out, r, texts, title, false);
  return out;
}

Fitting RectFitting() {
  Fitting f;
  f.info = RectInfo();
  // The closure keeps its own copy of the description, so it does not depend on f, which is
  // returned from here.
  f.run = [info = f.info](const ParameterTexts& texts, const ShopOptions& shop, const RunFlags& flags) {
    return RunRect(info, texts, shop, flags);
  };
  return f;
}

}  // namespace pertrak
