#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <functional>

namespace qm::ui {

// "Processing...": the bar and the status text that a load, a removal or the emptying
// drive. The bar keeps its minimum, maximum and value as floats, as the logic sets them,
// and shows the value's share of the range. The work that drives it does not return to the
// event loop, so each refresh paints at once and takes in what the window system asks for
// (a window manager's expose events): every value and text is on screen when it is set.
class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  ProgressWindow();

  // Shows the window and returns once it is on screen and painted.
  void ShowPainted();
  void SetMinimum(float value);
  void SetMaximum(float value);
  void SetValue(float value);
  float Value() const { return value_; }
  void RefreshBar();
  void SetStatus(const QString& text);
  void RefreshStatus();
  // How far the stage's files have got, on the bar; empty text shows none.
  void SetFiles(const QString& text);
  // Called when the user asks the work to stop (Esc, or closing the window); without one,
  // neither does anything.
  void OnStopAsked(std::function<void()> stop) { stop_ = std::move(stop); }
  // Lets the user's Esc or close reach the window, as the files of a long stage move.
  void TakeInput();

  QProgressBar* bar() const { return bar_; }
  QLabel* status() const { return status_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AskToStop();
  void ShowShare();
  void PaintPending();

  QProgressBar* bar_;
  QLabel* status_;
  float minimum_ = 0;
  float maximum_ = 100;
  float value_ = 0;
  std::function<void()> stop_;
};

}  // namespace qm::ui
