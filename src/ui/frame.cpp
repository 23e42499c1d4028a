#include "ui/frame.h"

#include <QPainter>

namespace qm::ui {
namespace {
constexpr int kCaptionLeft = 6;     // pixels from the frame's left edge
constexpr int kCaptionPadding = 2;  // the gap cut in the border on each side of the caption
}  // namespace

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int borderTop = metrics.height() / 2;
  const QRect border = rect().adjusted(0, borderTop, -1, -1);
  // Etched: a shadow line with a light line one pixel down and right.
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.adjusted(1, 1, 0, 0));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(border.adjusted(0, 0, -1, -1));

  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                      metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace qm::ui
