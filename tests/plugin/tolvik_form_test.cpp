// tolvik's window on the offscreen platform: its controls as laid out, and its buttons driving
// the real plug-in under their conditions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

#include "host_support.h"
#include "page_server.h"
#include "tolvik_Unit1.h"

namespace navlet_test {
namespace {

// Clicks the form's buttons by object name and reads the results from Memo1 and from the web views
// under the form. The first test compares a form that is never shown with its fixed layout. The
// second is one long sequence in which each step relies on the state left by the one before, from
// no browser through a survey to a second browser. Button returns null for an unknown name.
QPushButton* Button(QWidget& form, const char* name) {
  return form.findChild<QPushButton*>(QLatin1String(name));
}

// Leaves out hidden views, while a plain findChildren counts them too; the tests use both to tell
// a usable browser from one that merely exists.
QList<QWebEngineView*> Shown_Views(QWidget& form) {
  QList<QWebEngineView*> shown;
  for (auto* v : form.findChildren<QWebEngineView*>()) {
    if (!v->isHidden()) shown.append(v);
  }
  return shown;
}

TEST(TolvikForm, ControlsAsLaidOut) {
  // No button is clicked here, so this address is never loaded.
  tolvik::TForm1 form("file:///dev/null");
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Démo WebBrowser"));
  EXPECT_EQ(form.geometry(), QRect(198, 125, 928, 517));
  EXPECT_EQ(form.font().family(), "MS Sans Serif");
  EXPECT_EQ(form.font().pointSize(), 8);
  // Names and captions do not run in parallel: Button6 carries step 5 and Button5 step 6.
  const struct {
    const char* name;
    QRect place;
    const char* caption;
  } buttons[] = {
      {"Button1", {24, 336, 75, 25}, "1 - créer WB"},
      {"Button2", {128, 336, 113, 25}, "2 - dimensionner WB"},
      {"Button3", {272, 336, 89, 25}, "3 - charger URL"},
      {"Button4", {392, 336, 97, 25}, "4 - start Survey"},
      {"Button6", {520, 336, 97, 25}, "5 - stop Survey"},
      {"Button5", {648, 336, 97, 25}, "6 - supprimer WB"},
  };
  for (const auto& b : buttons) {
    QPushButton* w = Button(form, b.name);
    ASSERT_NE(w, nullptr) << b.name;
    EXPECT_EQ(w->geometry(), b.place) << b.name;
    EXPECT_EQ(w->text(), QString::fromUtf8(b.caption)) << b.name;
  }
  auto* label = form.findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->geometry(), QRect(32, 392, 147, 13));
  EXPECT_EQ(label->text(), QString::fromUtf8("Texte retourné par l'évènement"));
  auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->geometry(), QRect(192, 392, 377, 73));
  EXPECT_EQ(memo->toPlainText(), "Memo1");
}

TEST(TolvikForm, ButtonsFollowTheirOrder) {
  Page_Server server;
  const QUrl slow = server.Url(QStringLiteral("/slow/700/plain.html"));
  tolvik::TForm1 form(slow.toEncoded().toStdString());
  form.show();
  auto* memo = form.findChild<QPlainTextEdit*>("Memo1");

  // Before button 1, the others do nothing.
  for (const char* name : {"Button2", "Button3", "Button4", "Button6", "Button5"}) {
    Button(form, name)->click();
  }
  // Gives a browser created with a delay the time to show up before its absence is checked.
  Pump_For(200);
  EXPECT_TRUE(form.findChildren<QWebEngineView*>().isEmpty());
  EXPECT_EQ(memo->toPlainText(), "Memo1");

  // Button 1 twice: one browser.
  Button(form, "Button1")->click();
  Button(form, "Button1")->click();
  ASSERT_TRUE(Pump_Until([&] { return Shown_Views(form).size() == 1; }));
  // Counts hidden views as well, so a second browser cannot go unnoticed behind the first.
  EXPECT_EQ(form.findChildren<QWebEngineView*>().size(), 1);
  QWebEngineView* view = Shown_Views(form).front();
  Button(form, "Button2")->click();
  EXPECT_EQ(view->geometry(), QRect(10, 10, 400, 300));
  // The survey must start before the page is loaded, or Memo1 would not receive the address
  // checked below.
  Button(form, "Button4")->click();

  // Button 3 returns once the page has come, 700 ms late, and the window kept running.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  QElapsedTimer t;
  t.start();
  Button(form, "Button3")->click();
  EXPECT_GE(t.elapsed(), 700);
  // 700 ms at one tick per 20 ms allows about 35 ticks; more than 15 shows that events ran during
  // the click, with a margin for slow machines.
  EXPECT_GT(ticks, 15);
  EXPECT_EQ(view->url(), slow);
  EXPECT_EQ(memo->toPlainText(), slow.toString());

  // Button 5 stops the survey: the next navigation is not reported.
  Button(form, "Button6")->click();
  Button(form, "Button3")->click();
  EXPECT_EQ(memo->toPlainText(), slow.toString());
  // Puts back the initial text, so that the last check reveals any report made from here on.
  memo->setPlainText("Memo1");

  // Button 6 removes the browser; then button 1 makes a new one.
  Button(form, "Button5")->click();
  // Deletion finishes in the event loop; waiting for it ensures that the view counted after the
  // next Button1 is the new one.
  ASSERT_TRUE(Pump_Until([&] { return form.findChildren<QWebEngineView*>().isEmpty(); }));
  // With the browser gone this click must be harmless again, as it was at the start.
  Button(form, "Button2")->click();
  Button(form, "Button1")->click();
  ASSERT_TRUE(Pump_Until([&] { return Shown_Views(form).size() == 1; }));
  Button(form, "Button5")->click();
  Pump_For(100);
  // The second browser was created and removed with no survey started, so nothing may have been
  // written to the memo.
  EXPECT_EQ(memo->toPlainText(), "Memo1");
}

}  // namespace
}  // namespace navlet_test

// The environment is complete before the QApplication exists, and the application exists before a
// test builds a form, since widgets cannot be created without it.
int main(int argc, char** argv) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VELTRIANE_UNATTENDED", "1");
  navlet_test::Prepare_Engine_Environment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
