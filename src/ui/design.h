#pragma once

#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <type_traits>

#include "platform/ansi.h"
#include "view/window_designs.h"

// The windows are laid out from their designs in twips (view/window_designs.h), which the
// Win32 windows share; texts inside the program are ANSI and become Qt's Unicode only here.
namespace qm::ui {

inline QRect ToRect(design::Twips twips) {
  const design::Pixels pixels = design::ToPixels(twips);
  return {pixels.left, pixels.top, pixels.width, pixels.height};
}

inline QSize ClientSize(const design::Window& window) {
  return ToRect(window.client).size();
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

inline QString FromAnsi(const std::string& ansi) {
  return QString::fromStdString(platform::AnsiToUtf8(ansi));
}

inline std::string ToAnsi(const QString& text) {
  return platform::Utf8ToAnsi(text.toStdString());
}

// The control of the design named `name`, made inside `parent` (its frame, or the client
// area) with its name (for tests), its place, its text and its font.
template <typename Control>
Control* Place(QWidget* parent, const design::Window& window, const char* name) {
  const design::Control& designed = design::ControlOf(window, name);
  Control* control;
  if constexpr (std::is_constructible_v<Control, QString, QWidget*>) {
    control = new Control(FromAnsi(designed.text), parent);
  } else {
    control = new Control(parent);
  }
  control->setObjectName(name);
  control->setGeometry(ToRect(designed.place));
  if (designed.font.points > 0)
    control->setFont(DesignFont(designed.font.points, designed.font.bold, designed.font.italic));
  return control;
}

// A push button of the design: Enter presses it while it has the focus, and it is never the
// window's default button (auto-default, which outside a dialog acts on the focused button
// alone).
inline QPushButton* PlaceButton(QWidget* parent, const design::Window& window, const char* name) {
  auto* button = Place<QPushButton>(parent, window, name);
  button->setAutoDefault(true);
  return button;
}

}  // namespace qm::ui
