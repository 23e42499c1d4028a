/*
 * Paints the program's pictures with QPainter from fixed shapes and colours, with no image files.
 * StartPicture layers a sky gradient, then an airliner, then a cockpit with the windscreen cut
 * out. A glare shield, an instrument panel, a white top band and the crossed folder come after.
 * Each later shape covers the earlier ones, so the order of the calls decides what shows.
 * ProgramIconPicture draws only the crossed folder on a transparent square, and ProgramIcon wraps
 * a 32-pixel one.
 */
#include "ui/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qm::ui {
namespace {

// A yellow folder crossed out in red, filling `box`.
void DrawCrossedFolder(QPainter& p, const QRectF& box) {
  // Every size is a fraction of the box, so the folder scales with it. In the start picture's 76 x
  // 70 box the red strokes are about 9 pixels wide (76 * 0.12).
  const qreal w = box.width();
  const qreal h = box.height();
  const QPointF o = box.topLeft();
  p.setPen(QPen(QColor(120, 90, 0), w * 0.04));
  p.setBrush(QColor(240, 190, 40));
  QPainterPath tab;
  tab.addRoundedRect(QRectF(o.x() + w * 0.08, o.y() + h * 0.18, w * 0.38, h * 0.2), w * 0.04,
                     w * 0.04);
  p.drawPath(tab);
  p.setBrush(QColor(255, 215, 70));
  p.drawRoundedRect(QRectF(o.x() + w * 0.06, o.y() + h * 0.3, w * 0.88, h * 0.56), w * 0.05,
                    w * 0.05);
  // The cross is drawn last so it lies over both the tab and the folder body.
  p.setPen(QPen(QColor(220, 20, 20), w * 0.12, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(o.x() + w * 0.12, o.y() + h * 0.12),
             QPointF(o.x() + w * 0.88, o.y() + h * 0.9));
  p.drawLine(QPointF(o.x() + w * 0.88, o.y() + h * 0.12),
             QPointF(o.x() + w * 0.12, o.y() + h * 0.9));
}

// The plane is drawn in a 100-unit frame with its nose at the origin and its tail at -100. The
// negative angle turns the right-pointing nose upward on screen, and save/restore keeps the
// transform from reaching later drawing.
void DrawAirliner(QPainter& p, QPointF nose, qreal length) {
  p.save();
  p.translate(nose);
  p.rotate(-6);
  // With length 150 the scale is 1.5, so the fuselage runs 150 pixels back from the nose before
  // the tilt.
  p.scale(length / 100.0, length / 100.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 238, 242));
  p.drawRoundedRect(QRectF(-100, -6, 100, 12), 6, 6);  // fuselage
  QPainterPath wing;
  wing.moveTo(-58, 0);
  wing.lineTo(-42, 0);
  wing.lineTo(-64, 34);
  wing.lineTo(-74, 34);
  wing.closeSubpath();
  p.drawPath(wing);
  QPainterPath fin;
  fin.moveTo(-100, -4);
  fin.lineTo(-88, -4);
  fin.lineTo(-100, -26);
  fin.lineTo(-106, -26);
  fin.closeSubpath();
  p.drawPath(fin);
  p.setBrush(QColor(40, 70, 140));
  p.drawRect(QRectF(-92, -2, 84, 2));  // cheat line
  p.restore();
}

void DrawInstrument(QPainter& p, QPointF centre, qreal radius) {
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(QColor(15, 15, 18));
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(QColor(230, 230, 230), 1.5));
  // Twelve ticks 30 degrees apart go round the whole dial, each from 80% to 95% of the radius.
  for (int tick = 0; tick < 12; ++tick) {
    p.save();
    p.translate(centre);
    p.rotate(tick * 30);
    p.drawLine(QPointF(0, -radius * 0.8), QPointF(0, -radius * 0.95));
    p.restore();
  }
  p.setPen(QPen(QColor(255, 255, 255), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(radius * 0.5, -radius * 0.45));
}

}  // namespace

QPixmap StartPicture() {
  QPixmap picture(591, 317);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 317);
  sky.setColorAt(0, QColor(70, 120, 200));
  sky.setColorAt(0.6, QColor(170, 205, 240));
  sky.setColorAt(1, QColor(225, 235, 245));
  p.fillRect(picture.rect(), sky);
  // The airliner is drawn before the cockpit, so whatever part falls outside the two windscreen
  // openings, such as behind the pillar between them, is hidden.
  DrawAirliner(p, QPointF(400, 150), 150);

  // The cockpit: the windscreen's frame, the glare shield and the panel below.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(38, 40, 46));
  QPainterPath cockpit;
  cockpit.addRect(QRectF(0, 80, 591, 237));
  QPainterPath windscreen;
  windscreen.moveTo(40, 100);
  windscreen.lineTo(280, 92);
  windscreen.lineTo(280, 205);
  windscreen.lineTo(30, 215);
  windscreen.closeSubpath();
  windscreen.moveTo(311, 92);
  windscreen.lineTo(551, 100);
  windscreen.lineTo(561, 215);
  windscreen.lineTo(311, 205);
  windscreen.closeSubpath();
  // Subtracting the windscreen polygons leaves holes in the cockpit, through which the sky and the
  // plane show.
  p.drawPath(cockpit.subtracted(windscreen));
  p.setBrush(QColor(25, 26, 30));
  // The shield overhangs each side by 10 pixels, so most of its rounded ends lie outside the
  // picture.
  p.drawRoundedRect(QRectF(-10, 215, 611, 30), 12, 12);
  p.setBrush(QColor(55, 58, 66));
  p.drawRect(QRectF(0, 240, 591, 77));
  // The centres run from x = 60 to 370 in steps of 62. With radius 24 the dials span y 254 to 302,
  // inside the panel's 240 to 317.
  for (int i = 0; i < 6; ++i) DrawInstrument(p, QPointF(60 + i * 62, 278), 24);

  // The white band along the top, where the titles stand.
  p.setBrush(Qt::white);
  // The band is painted after the cockpit and covers the top 80 rows above it.
  p.drawRect(QRectF(0, 0, 591, 80));
  DrawCrossedFolder(p, QRectF(500, 236, 76, 70));
  return picture;
}

QPixmap ProgramIconPicture(int side) {
  QPixmap icon(side, side);
  // A new QPixmap's contents are undefined, so it is cleared first to keep the corners
  // transparent.
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCrossedFolder(p, QRectF(0, 0, side, side));
  // Painting is ended before the pixmap is handed back.
  p.end();
  return icon;
}

QIcon ProgramIcon() {
  return QIcon(ProgramIconPicture(32));
}

}  // namespace qm::ui
