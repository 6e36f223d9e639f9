// OPEN_DIALOG, SAVE_DIALOG and TIMER: objects without a window of their own. A dialog has a
// window only while the dialog statements show it; a timer ticks every second from its
// creation until it is disabled.
#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include "objects/qt/qt_code_page.h"
#include "objects/qt/qt_families.h"
#include "objects/qt/qt_object.h"

namespace vel::families {

namespace {

// The settings of a file dialog; the dialog itself exists only while it is shown.
class DialogObject : public QtObjectBase {
 public:
  explicit DialogObject(bool save) : save_(save) {}
  void Set_Filter(const std::string& filter) override { filters_ = Name_Filters(To_Widget_Text(filter)); }
  void Set_Start_Directory(const std::string& path) override { directory_ = QString::fromUtf8(path.c_str()); }
  bool Ask_File_Name(std::string& path) override {
    QFileDialog dialog(QApplication::activeWindow(), QString(), directory_);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filters_.isEmpty()) dialog.setNameFilters(filters_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdString();
    return true;
  }

 private:
  // "Texts|*.txt;*.log|All|*.*" as the dialog's "Texts (*.txt *.log)" and "All (*)". Programs
  // write "*.*" for every file, as their users read it; here it would hide the names without
  // a dot (README, Makefile), so it becomes "*".
  static QStringList Name_Filters(const QString& filter) {
    const QStringList parts = filter.split(QChar('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
      QStringList patterns;
      for (const QString& p : parts[i + 1].split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts))
        patterns.append(p == "*.*" ? QStringLiteral("*") : p);
      out.append(parts[i] + " (" + patterns.join(QChar(' ')) + ")");
    }
    return out;
  }
  bool save_;
  QStringList filters_;
  QString directory_;
};

class TimerObject : public QtObjectBase {
 public:
  explicit TimerObject(QtComponents& owner) : owner_(owner), timer_(new QTimer) {
    owner_.Register(timer_, this);
    timer_->setInterval(1000);
    timer_->start();
  }
  ~TimerObject() override {
    if (!timer_) return;
    owner_.Unregister(timer_);
    timer_->stop();
    timer_->deleteLater();
  }
  TimerObject(const TimerObject&) = delete;
  TimerObject& operator=(const TimerObject&) = delete;

  void Set_Enabled(bool on) override {
    if (!timer_) return;
    enabled_at_zero_ = on && timer_->interval() == 0;
    if (on && !enabled_at_zero_)
      timer_->start();
    else
      timer_->stop();
  }
  bool Read_Enabled() override { return timer_ && (timer_->isActive() || enabled_at_zero_); }
  // A period of 0 would tick without pause: the timer then waits for another period.
  void Set_Interval(int32_t ms) override {
    if (!timer_) return;
    const bool on = timer_->isActive() || (timer_->interval() == 0 && enabled_at_zero_);
    if (ms <= 0) {
      enabled_at_zero_ = on;
      timer_->stop();
      timer_->setInterval(0);
      return;
    }
    timer_->setInterval(ms);
    if (on) timer_->start();
  }
  QObject* Source_Object() const override { return timer_; }

 private:
  QtComponents& owner_;
  QPointer<QTimer> timer_;
  bool enabled_at_zero_ = false;  // enabled while its period is 0
};

}  // namespace

std::unique_ptr<Component> Make_Open_Dialog(QtComponents&, QWidget*) { return std::make_unique<DialogObject>(false); }
std::unique_ptr<Component> Make_Save_Dialog(QtComponents&, QWidget*) { return std::make_unique<DialogObject>(true); }
std::unique_ptr<Component> Make_Timer(QtComponents& owner, QWidget*) { return std::make_unique<TimerObject>(owner); }

}  // namespace vel::families
