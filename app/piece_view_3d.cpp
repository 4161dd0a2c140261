/*
 * Paints one of two solids, the rectangular piece or a general surface, in a parallel projection
 * held as two angles. The setters only store data, set the mode and its flags and ask for a
 * repaint; paintEvent then picks the branch and works out the scale afresh from the widget's size
 * and the solid's extent. When no valid data comes, the last solid stays and its flag is cleared,
 * so the faces turn paler and a red note is added. Both branches draw far faces before near ones,
 * then the cuts, then the points' names.
 */
#include "app/piece_view_3d.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/piece_ring.h"
#include "output/solid_labels.h"

namespace {

using pertrak::Point3;

// Turned by yaw about z, then tilted by pitch about x: x to the right, y
// away from the viewer, z up on screen.
struct Projection {
  // Angles are in radians, scale in pixels per unit of length. The point `middle` lands on
  // `centre` at any angle, so the solid turns about it.
  double yaw, pitch, scale;
  QPointF centre;
  Point3 middle;

  // The result's y is the distance away from the viewer. At yaw 0 and pitch pi/2 a point 1 above
  // the middle gets y = -1, nearer the viewer, so a positive pitch looks from above.
  Point3 Turn(const Point3& p) const {
    const double x = p.x - middle.x, y = p.y - middle.y, z = p.z - middle.z;
    const double x1 = x * std::cos(yaw) - y * std::sin(yaw);
    const double y1 = x * std::sin(yaw) + y * std::cos(yaw);
    const double y2 = y1 * std::cos(pitch) - z * std::sin(pitch);
    const double z2 = y1 * std::sin(pitch) + z * std::cos(pitch);
    return {x1, y2, z2};
  }
  // Depth is dropped, so there is no perspective. z is subtracted because the widget's y grows
  // downwards.
  QPointF Map(const Point3& p) const {
    const Point3 t = Turn(p);
    return {centre.x() + t.x * scale, centre.y() - t.z * scale};
  }
  double Depth(const Point3& p) const { return Turn(p).y; }
  // The direction from the piece towards the viewer, unturned.
  Point3 Toward() const {
    // This is (0, -1, 0) with the turn undone: Turn's rotation takes it back to exactly that.
    return {-std::sin(yaw) * std::cos(pitch), -std::cos(yaw) * std::cos(pitch), std::sin(pitch)};
  }
};

}  // namespace

PieceView3D::PieceView3D(QWidget* parent) : QWidget(parent) {
  // Qt fills the background from the palette before paintEvent, which paints none of its own.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setCursor(Qt::OpenHandCursor);
}

// Without dims the options are still replaced, so the outdated piece is drawn with the newest
// cuts. The mode is left alone: after a general surface, ShowRectangular must be called for this
// piece to be seen.
void PieceView3D::SetPiece(std::optional<pertrak::Dims> dims, const pertrak::ShopOptions& options) {
  current_ = dims.has_value();
  if (dims) dims_ = dims;
  options_ = options;
  update();
}

void PieceView3D::ShowRectangular() {
  general_mode_ = false;
  update();
}

// A null `g` still switches to general mode. The surface that stays may also come from SetSolid,
// as both write surface_; if neither has stored one, paintEvent shows its hint.
void PieceView3D::SetGeneral(const pertrak::GeneralCalculation* g) {
  general_mode_ = true;
  general_current_ = g != nullptr;
  if (g == nullptr) {
    update();
    return;
  }
  surface_ = pertrak::GeneralSolid(*g);
  update();
}

void PieceView3D::SetSolid(const pertrak::PieceSolid& solid) {
  general_mode_ = true;
  general_current_ = true;
  surface_ = solid;
  update();
}

// Needs surface_ to hold a value, which paintEvent checks first. It rebuilds labels_, so labels()
// describes the last paint, not a solid set since.
void PieceView3D::PaintSurface(QPainter& p) {
  const pertrak::PieceSolid& s = *surface_;
  Point3 low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
  for (const auto& patch : s.faces) {
    for (const Point3& q : patch) {
      low = {std::min(low.x, q.x), std::min(low.y, q.y), std::min(low.z, q.z)};
      high = {std::max(high.x, q.x), std::max(high.y, q.y), std::max(high.z, q.z)};
    }
  }
  const Point3 middle{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
  // Half the box's diagonal bounds each face point's distance from the middle at any angle, so
  // turning neither clips the faces nor changes the scale. A box of 200 by 300 by 600 has a
  // diagonal of 700 and a reach of 350; in a room 700 pixels square the scale is 1. The floor
  // avoids dividing by zero for a solid without size.
  const double reach = std::max(1e-9, std::hypot(high.x - low.x, high.y - low.y, high.z - low.z) / 2);
  const QRectF room = QRectF(rect()).adjusted(20, 20, -20, -20);
  Projection view{yaw_, pitch_, std::min(room.width(), room.height()) / (2 * reach), room.center(), middle};
  // Far patches first.
  std::vector<std::pair<double, const std::vector<Point3>*>> order;
  for (const auto& patch : s.faces) {
    double depth = 0;
    for (const Point3& q : patch) depth += view.Depth(q);
    // The mean, not the sum, as patches may differ in their number of points.
    order.emplace_back(depth / patch.size(), &patch);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, patch] : order) {
    QPolygonF face;
    for (const Point3& q : *patch) face << view.Map(q);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 210, general_current_ ? 90 : 40));
    p.drawPolygon(face);
    // The sections' edges of the patch.
    const std::size_t half = patch->size() / 2;
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::NoBrush);
    // The two halves of a patch's points are drawn as separate open lines, which leaves the joins
    // between them unstroked. Of four points, 0-1 and 2-3 are drawn; of three, only 1-2.
    p.drawPolyline(face.mid(0, static_cast<int>(half)));
    p.drawPolyline(face.mid(static_cast<int>(half)));
  }
  p.setPen(QPen(QColor(60, 60, 60), 0.8));
  // Edges and cuts follow all the patches, so that no fill covers them, even at the back.
  for (const auto& [a, b] : s.edges) p.drawLine(view.Map(a), view.Map(b));
  p.setPen(QPen(QColor(210, 30, 30), 3));
  for (const auto& [a, b] : s.cuts) p.drawLine(view.Map(a), view.Map(b));
  QFont font = this->font();
  font.setPixelSize(11);
  p.setFont(font);
  // Names in front are placed first, a cut's joined names first among them;
  // names the surface hides are drawn faint. A name that would overprint
  // one already placed is left out, so that none reads into another.
  labels_.clear();
  const Point3 toward = view.Toward();
  for (const auto& [q, name] : s.names) {
    const QString text = QString::fromStdString(name);
    const QRectF box(view.Map(q) + QPointF(3, -14), QSizeF(p.fontMetrics().horizontalAdvance(text) + 2, 13));
    labels_.push_back({text, pertrak::HiddenBySurface(s.faces, q, toward), box, false});
  }
  std::vector<std::size_t> placing(labels_.size());
  for (std::size_t i = 0; i < placing.size(); ++i) placing[i] = i;
  // Ranks are 0 for a joined name in front, 1 for another in front, and 2 and 3 for the same two
  // when hidden. Only indices are sorted, so labels_ keeps the order of the solid's names, and
  // equals keep it too.
  std::stable_sort(placing.begin(), placing.end(), [this](std::size_t a, std::size_t b) {
    const auto rank = [this](std::size_t i) {
      return (labels_[i].hidden ? 2 : 0) + (labels_[i].text.contains(QLatin1Char('/')) ? 0 : 1);
    };
    return rank(a) < rank(b);
  });
  std::vector<QRectF> taken;
  for (std::size_t i : placing) {
    Label& label = labels_[i];
    const bool clear = std::none_of(taken.begin(), taken.end(),
                                    [&](const QRectF& t) { return t.intersects(label.box); });
    // A name left out keeps its box but takes no room from the names after it.
    if (!clear) continue;
    label.shown = true;
    taken.push_back(label.box);
    p.setPen(label.hidden ? QColor(0, 0, 0, 55) : QColor(Qt::black));
    p.drawText(label.box, Qt::AlignLeft, label.text);
  }
}

void PieceView3D::Turn(double yaw, double pitch) {
  yaw_ = yaw;
  // The limit is just short of a right angle (about 1.571), so the view never tips over the top.
  pitch_ = std::clamp(pitch, -1.5, 1.5);
  update();
}

void PieceView3D::mousePressEvent(QMouseEvent* event) { drag_from_ = event->position().toPoint(); }

void PieceView3D::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A drag of 100 pixels turns the view by 1 radian.
  yaw_ += (at.x() - drag_from_.x()) * 0.01;
  pitch_ = std::clamp(pitch_ + (at.y() - drag_from_.y()) * 0.01, -1.5, 1.5);
  // The start follows the cursor, so each event adds only its own step, and at the pitch limit a
  // reversed drag acts at once.
  drag_from_ = at;
  update();
}

// The texts are translated while painting, so a repaint is enough.
void PieceView3D::Relabel() { update(); }

void PieceView3D::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (general_mode_) {
    if (!surface_) {
      p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                 tr("Вид перехода появится, когда размеры пройдут проверку."));
      return;
    }
    PaintSurface(p);
    if (!general_current_) {
      p.setPen(QColor(160, 0, 0));
      p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignTop | Qt::AlignLeft,
                 tr("Размеры не проходят проверку: показан прежний переход."));
    }
    return;
  }
  if (!dims_) {
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
               tr("Вид перехода появится, когда размеры пройдут проверку."));
    return;
  }
  const auto ring = pertrak::RingOf(*dims_);
  // The lateral edges 0-M, 1-M1, 2-M2, 3-M3 at ring positions 0, 2, 4, 6.
  std::array<Point3, 4> bottom, top;
  for (int k = 0; k < 4; ++k) {
    bottom[k] = ring[2 * k].bottom;
    top[k] = ring[2 * k].top;
  }
  // The piece turns about the point half way up the z axis, so reach is taken to the farthest
  // corner from there. With H = 2400, a bottom corner at (300, 400, 0) gives 1300.
  Point3 middle{0, 0, dims_->H / 2};
  double reach = 1e-9;
  for (int k = 0; k < 4; ++k) {
    for (const Point3& q : {bottom[k], top[k]}) {
      reach = std::max(reach, std::hypot(q.x - middle.x, q.y - middle.y, q.z - middle.z));
    }
  }
  const QRectF room = QRectF(rect()).adjusted(20, 20, -20, -20);
  Projection view{yaw_, pitch_, std::min(room.width(), room.height()) / (2 * reach),
                  room.center(), middle};

  // The faces I, II, IV, III between consecutive edges, far ones first.
  static constexpr const char* kFaceNumbers[4] = {"I", "II", "IV", "III"};
  std::array<int, 4> order = {0, 1, 2, 3};
  // Face f spans lateral edges f and f + 1, and face 3 closes back to edge 0. All have four
  // corners, so the sum orders them as the mean would.
  auto face_depth = [&](int f) {
    const int g = (f + 1) % 4;
    return view.Depth(bottom[f]) + view.Depth(bottom[g]) + view.Depth(top[f]) + view.Depth(top[g]);
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return face_depth(a) > face_depth(b); });
  QFont font = this->font();
  font.setPixelSize(12);
  p.setFont(font);
  for (int f : order) {
    const int g = (f + 1) % 4;
    QPolygonF face;
    face << view.Map(bottom[f]) << view.Map(bottom[g]) << view.Map(top[g]) << view.Map(top[f]);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(120, 160, 210, current_ ? 90 : 40));
    p.drawPolygon(face);
    const Point3 centre{(bottom[f].x + bottom[g].x + top[f].x + top[g].x) / 4,
                        (bottom[f].y + bottom[g].y + top[f].y + top[g].y) / 4,
                        (bottom[f].z + bottom[g].z + top[f].z + top[g].z) / 4};
    p.setPen(QColor(20, 40, 120));
    p.drawText(QRectF(view.Map(centre) - QPointF(15, 8), QSizeF(30, 16)), Qt::AlignCenter,
               QString::fromLatin1(kFaceNumbers[f]));
  }

  // The cuts in red.
  p.setPen(QPen(QColor(210, 30, 30), 3));
  for (const pertrak::PieceRungs& piece : pertrak::CutPieces(options_.seam, options_.pieces)) {
    // Only a piece's first rung is drawn as its cut; the modulo brings an index past the ring's
    // end back to its start.
    const pertrak::Rung& cut = ring[piece.front() % pertrak::kRungCount];
    p.drawLine(view.Map(cut.bottom), view.Map(cut.top));
  }

  // The corners' names.
  p.setPen(Qt::black);
  for (int k = 0; k < 4; ++k) {
    for (const auto& [q, name] : {std::pair{bottom[k], ring[2 * k].bottom_name},
                                  std::pair{top[k], ring[2 * k].top_name}}) {
      const QPointF at = view.Map(q);
      p.drawText(QRectF(at + QPointF(3, -16), QSizeF(30, 14)), Qt::AlignLeft,
                 QString::fromStdString(name));
    }
  }
  if (!current_) {
    p.setPen(QColor(160, 0, 0));
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignTop | Qt::AlignLeft,
               tr("Размеры не проходят проверку: показан прежний переход."));
  }
}
