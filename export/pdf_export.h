// A full-size paper template for marking the pattern out by hand: A4 pages
// tiled over the blank with a 10 mm overlap, in the orientation that needs
// fewer pages, and only the tiles the pattern touches. The first page
// shows the whole pattern with the printed tiles, the blank size, the
// report (on pages of its own when it is long) and a 50 mm calibration
// square; every tile page carries its row and column, alignment marks in
// its overlaps and a 50 mm scale.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <functional>
#include <string>
#include <vector>

#include "output/template_content.h"
#include "output/tile_plan.h"
#include "geometry/calculation.h"
#include "geometry/general_transition.h"
#include "geometry/shop_calculation.h"
#include "output/file_write.h"
#include "output/general_report.h"
#include "output/label_placement.h"
#include "output/report.h"

class QPdfWriter;

namespace pertrak {

struct PdfOptions {
  double max_pages = kDefaultMaxPages;  // the overview page included
  const TemporaryFileWatch* watch = nullptr;
};

// A PDF written through a temporary file, painted by `paint` on a writer
// at `dots_per_inch`; a failed write gives the system's reason.
WriteResult WritePdfFile(const std::string& path, const QString& title, int dots_per_inch,
                         const std::function<bool(QPdfWriter&)>& paint,
                         const TemporaryFileWatch* watch = nullptr);

// A template of more than `max_pages` pages is refused before anything is
// written, with a message giving the count.
WriteResult WritePdf(const std::string& path, const PdfContent& content,
                     const PdfOptions& options = {});

// Paints the template on `device` (a PDF writer or a printer) at 1:1, page
// by page; or, with `overview_only`, only the overview page fitted to the
// paper. False when the device failed.
// `place` places a scene's names at a text height clear of given boxes
// (PlaceLabels; a test counts its calls).
using LabelPlacer = std::function<std::vector<PlacedLabel>(
    const PatternScene& scene, double height, const std::vector<PlacedLabel>& keep_clear)>;
bool PaintTemplate(QPagedPaintDevice& device, const PdfContent& content, const TilePlan& plan,
                   bool overview_only, const LabelPlacer& place = PlaceLabels);

// A4 without margins, portrait or landscape.
QPageLayout PageLayout(bool landscape);

// The plain pattern with its report.
WriteResult WritePdf(const std::string& path, const Calculation& calculation,
                     const Report& report, const std::string& title,
                     const PdfOptions& options = {});

}  // namespace pertrak
