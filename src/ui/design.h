#pragma once

#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>

#include "platform/ansi.h"

// The windows are laid out in twips, 15 to the pixel, as they were designed; texts inside the
// program are ANSI and become Qt's Unicode only here.
namespace qm::ui {

constexpr int kTwipsPerPixel = 15;

constexpr QRect Twips(int left, int top, int width, int height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
          height / kTwipsPerPixel};
}

// MS Sans Serif at the given size; where it is missing, a sans-serif font of about its width,
// so that the texts fit the places the design gives them.
inline QFont DesignFont(double points, bool bold, bool italic = false) {
  static const bool substituted = [] {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans Condensed")});
    return true;
  }();
  (void)substituted;
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The toolkit's default dialog font of the design, MS Sans Serif 8: its small bitmap faces
// are matched by a scalable face a little smaller.
inline QFont DialogFont() {
  return DesignFont(7.5, false);
}

// A control of a window, made inside `parent` with its name (for tests) and its place.
template <typename Control, typename... Args>
Control* Place(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(name);
  control->setGeometry(geometry);
  return control;
}

// A push button of a window: Enter presses it while it has the focus, and it is never the
// window's default button (auto-default, which outside a dialog acts on the focused button
// alone).
inline QPushButton* PlaceButton(QWidget* parent, const char* name, QRect geometry,
                                const QString& text) {
  auto* button = Place<QPushButton>(parent, name, geometry, text);
  button->setAutoDefault(true);
  return button;
}

inline QString FromAnsi(const std::string& ansi) {
  return QString::fromStdString(platform::AnsiToUtf8(ansi));
}

inline std::string ToAnsi(const QString& text) {
  return platform::Utf8ToAnsi(text.toStdString());
}

}  // namespace qm::ui
