// The plug-in and tolvik on a real X server: the programs' own windows, input sent with
// xdotool as a user's, texts read back through the clipboard, pictures through the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWebEngineView>

#include "host_support.h"
#include "page_server.h"

namespace navlet_test {
namespace {

// The test pages' background, #2060c0.
bool Is_Page_Blue(QRgb c) {
  return qAbs(qRed(c) - 0x20) < 12 && qAbs(qGreen(c) - 0x60) < 12 && qAbs(qBlue(c) - 0xC0) < 12;
}

QString Xdotool(const QStringList& args, int ms = 15000) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(ms)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Waits while letting this process's own events run (it serves pages and owns windows).
bool Finished(QProcess& p, int ms) {
  return Pump_Until([&] { return p.state() == QProcess::NotRunning; }, ms);
}

void Click(const QString& window, QPoint at) {
  Xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
       "click", "1"});
  Pump_For(150);
}

QImage Grab(const QString& window) {
  return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
}

// The text of the edit field at `at` in `window`, as a user copies it. On a loaded machine the
// keys may arrive before the click has given the field the focus: the user then tries again.
QString Copy_Text(const QString& window, QPoint at) {
  const QString nothing = QStringLiteral("(nothing copied)");
  QString text = nothing;
  for (int attempt = 0; attempt < 3 && text == nothing; ++attempt) {
    QGuiApplication::clipboard()->setText(nothing);
    Pump_For(100);
    Click(window, at);
    Pump_For(200);
    Xdotool({"key", "--window", window, "ctrl+a", "ctrl+c"});
    // While the selection passes from this process to the program, the clipboard may read
    // empty for a moment: the fields copied here are never empty.
    Pump_Until([&] {
      text = QGuiApplication::clipboard()->text();
      return !text.isEmpty() && text != nothing;
    }, 3000);
    if (text.isEmpty()) text = nothing;
  }
  return text == nothing ? QString() : text;
}

class Tolvik : public ::testing::Test {
 protected:
  void SetUp() override {
    const QUrl page = server.Url(QStringLiteral("/slow/1500/plain.html"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TOLVIK_PATH), {page.toString()});
    ASSERT_TRUE(program.waitForStarted());
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {"search", "--sync", "--onlyvisible", "--name", QString::fromUtf8("Démo WebBrowser")});
    ASSERT_TRUE(Finished(search, 20000)) << "no tolvik window";
    window = QString::fromUtf8(search.readAllStandardOutput()).split('\n').first().trimmed();
    ASSERT_FALSE(window.isEmpty());
    // Drawn: the first button's face is no longer black.
    ASSERT_TRUE(Pump_Until([&] { return qGray(Grab(window).pixel(40, 348)) > 100; }));
  }
  void TearDown() override {
    program.terminate();
    if (!Finished(program, 5000)) program.kill();
    program.waitForFinished();
  }

  Page_Server server;
  QProcess program;
  QString window;
};

// Control centres in the window: buttons 1 to 6 in caption order, the memo, a page point.
const QPoint B1{61, 348}, B2{184, 348}, B3{316, 348}, B4{440, 348}, B5{568, 348},
    B6{696, 348}, Memo{380, 428}, In_Page{110, 120};

TEST_F(Tolvik, ButtonsDriveTheBrowser) {
  const QImage before = Grab(window);
  for (QPoint b : {B2, B3, B4, B5, B6}) Click(window, b);
  Pump_For(500);
  EXPECT_FALSE(Is_Page_Blue(Grab(window).pixel(In_Page)));
  EXPECT_EQ(Copy_Text(window, Memo), "Memo1");

  Click(window, B1);
  Click(window, B1);
  Click(window, B2);
  Click(window, B4);
  Click(window, B3);
  // While the page is on its way the window goes on: the memo takes typed text.
  Click(window, Memo);
  Xdotool({"key", "--window", window, "ctrl+a"});
  Xdotool({"type", "--window", window, "pendant"});
  EXPECT_EQ(Copy_Text(window, Memo), "pendant");
  EXPECT_LT(server.Last_Late_Answer(), 0) << "the page came before the memo was tried";

  ASSERT_TRUE(Pump_Until([&] { return Is_Page_Blue(Grab(window).pixel(In_Page)); }));
  EXPECT_EQ(Copy_Text(window, Memo), server.Url(QStringLiteral("/slow/1500/plain.html")).toString());
  Click(window, In_Page);
  const QString click = Copy_Text(window, Memo);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]*:100,110$")).match(click).hasMatch())
      << click.toStdString();
  Grab(window).save(QStringLiteral(SHOT_DIR "/tolvik.png"));

  // "5 - stop Survey": clicks are no longer reported.
  Click(window, B5);
  Click(window, {300, 200});
  EXPECT_EQ(Copy_Text(window, Memo), click);
  // "6 - supprimer WB": the browser goes.
  Click(window, B6);
  ASSERT_TRUE(Pump_Until([&] { return !Is_Page_Blue(Grab(window).pixel(In_Page)); }));
}

TEST(Host, RealClickReportsItsPosition) {
  const Navlet& nav = Load_Navlet();
  QWidget window;
  window.setGeometry(0, 0, 640, 480);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(10, 440, 300, 24);
  window.show();
  Pump_For(300);
  const QString id = QString::number(window.winId());
  Stderr_Capture box;
  nav.WBCreate(static_cast<int32_t>(window.winId()));
  nav.WBLocate(20, 30, 400, 300);
  Text_Cell page("file://" NAVLET_PAGES "/plain.html");
  nav.WBUrl(page.Address());
  nav.WBHook(static_cast<int32_t>(edit->winId()));
  ASSERT_TRUE(Pump_Until([&] { return Is_Page_Blue(Grab(id).pixel(200, 200)); }));
  Click(id, {70, 90});
  ASSERT_TRUE(Pump_Until([&] { return !edit->text().isEmpty(); }));
  auto* view = window.findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(edit->text(), QString::number(view->winId()) + QStringLiteral(":50,60"));
  EXPECT_TRUE(Pump_Until([&] { return box.Text() == "eee\n"; })) << box.Text();
  nav.WBDelete();
  Pump_For(100);
}

}  // namespace
}  // namespace navlet_test

int main(int argc, char** argv) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  qputenv("VELTRIANE_UNATTENDED", "1");
  // As tolvik does on X11: windows composed through the GPU interface from the start.
  qputenv("QT_WIDGETS_RHI", "1");
  navlet_test::Prepare_Engine_Environment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
