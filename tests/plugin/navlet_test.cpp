// The browser plug-in driven as a caller does: a window with edit fields, the library loaded
// by path, its exports called with the window's handle and the addresses of text variables.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWebEngineView>
#include <memory>

#include "host_support.h"
#include "page_server.h"

// Calls the exports against live web views and checks what a host can observe: views, addresses,
// reported texts and standard error. Plugin gives each test a fresh window; Create makes and
// places the view, Open passes an address through a Text_Cell, and Click_Page sends input whose
// report is compared with Click_Text. The library stays loaded for the whole process, so TearDown
// stops the survey and deletes the browser before the window goes. main prepares the environment
// before it builds the QApplication.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QUrl& u, std::ostream* os) { *os << u.toString().toStdString(); }

namespace navlet_test {
namespace {

// winId() creates the native window if there is none yet; the id is narrowed because the exports
// take 32-bit handles.
int32_t Handle(QWidget* w) { return static_cast<int32_t>(w->winId()); }

QString Page(const char* name) {
  return QStringLiteral("file://" NAVLET_PAGES "/") + QString::fromUtf8(name);
}

class Plugin : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(640, 480);
    edit = new QLineEdit(window.get());
    edit->setGeometry(10, 440, 300, 24);
    other = new QLineEdit(window.get());
    other->setGeometry(320, 440, 300, 24);
    window->show();
  }
  // The first pump lets the browser's deferred deletion run while its parent window still exists,
  // the second drains what destroying the window has queued.
  void TearDown() override {
    nav.WBSurvey(0, 0);
    nav.WBDelete();
    Pump_For(50);
    window.reset();
    Pump_For(50);
  }

  // isHidden() is true only for a view hidden itself, not for one whose parent window is closed,
  // so closing the window does not empty this list.
  QList<QWebEngineView*> Views() const {
    QList<QWebEngineView*> shown;
    for (auto* v : window->findChildren<QWebEngineView*>()) {
      if (!v->isHidden()) shown.append(v);
    }
    return shown;
  }
  // Null for no view and also for more than one, so a surplus browser shows up as a failure in the
  // tests that use it.
  QWebEngineView* View() const {
    const auto v = Views();
    return v.size() == 1 ? v.front() : nullptr;
  }
  void Create() {
    ASSERT_EQ(nav.WBCreate(Handle(window.get())), 0);
    // WBCreate returns 0 for bad handles too, so only the appearance of a view proves that it
    // worked.
    ASSERT_TRUE(Pump_Until([&] { return View() != nullptr; }));
    nav.WBLocate(10, 10, 400, 300);
  }
  void Open(const QString& url) {
    // The cell is unmapped when Open returns, so its address is valid for the duration of the
    // WBUrl call only.
    Text_Cell cell(url.toStdString());
    ASSERT_EQ(nav.WBUrl(cell.Address()), 0);
  }
  // A left-button click where the engine takes the page's mouse input.
  void Click_Page(QPoint at) {
    QWidget* proxy = View()->focusProxy();
    ASSERT_NE(proxy, nullptr);
    QTest::mouseClick(proxy, Qt::LeftButton, {}, proxy->mapFrom(View(), at));
  }
  // The expected report is the view's window id, a colon and the point in view coordinates: id 7
  // clicked at (50, 60) gives "7:50,60". It must be built while the view exists.
  QString Click_Text(QPoint at) const {
    return QString::number(View()->winId()) + QStringLiteral(":%1,%2").arg(at.x()).arg(at.y());
  }

  const Navlet& nav = Load_Navlet();
  std::unique_ptr<QWidget> window;
  QLineEdit* edit = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(Plugin, CallsWithoutBrowserDoNothing) {
  Text_Cell cell(Page("plain.html").toStdString());
  EXPECT_EQ(nav.WBLocate(10, 10, 400, 300), 0);
  EXPECT_EQ(nav.WBUrl(cell.Address()), 0);
  EXPECT_EQ(nav.WBHook(Handle(edit)), 0);
  EXPECT_EQ(nav.WBOnClick(), 0);
  EXPECT_EQ(nav.WBSurvey(1, Handle(edit)), 0);
  EXPECT_EQ(nav.WBSurvey(0, 0), 0);
  EXPECT_EQ(nav.WBDelete(), 0);
  // Handles that are 0 or belong to no window of this process make no browser.
  int32_t gone;
  {
    QWidget w;
    // The widget dies at the end of this block, which leaves a handle that was valid once and now
    // names no window.
    gone = Handle(&w);
  }
  for (int32_t bad : {0, gone, 0x7FFFFFFF, -1}) EXPECT_EQ(nav.WBCreate(bad), 0) << bad;
  Pump_For(100);
  EXPECT_TRUE(Views().isEmpty());
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(Plugin, CreateOnceThenLocate) {
  Create();
  EXPECT_EQ(nav.WBCreate(Handle(window.get())), 0);
  // Neither a repeated create nor one for a different widget may add a view; the pump below gives
  // a surplus one time to appear before the count.
  EXPECT_EQ(nav.WBCreate(Handle(other)), 0);
  Pump_For(100);
  EXPECT_EQ(window->findChildren<QWebEngineView*>().size(), 1);
  EXPECT_EQ(View()->parentWidget(), window.get());
  EXPECT_EQ(View()->geometry(), QRect(10, 10, 400, 300));
  // Sizes no screen has are cut down instead of asking the engine for an impossible surface.
  nav.WBLocate(-5, 7, -100, 0x7FFFFFFF);
  // The position passes unchanged, even when negative; width -100 is raised to 0 and height
  // 2147483647 is cut to 8192.
  EXPECT_EQ(View()->geometry(), QRect(-5, 7, 0, 8192));
}

TEST_F(Plugin, UrlReturnsAfterTheWholeFramesetWhileMessagesRun) {
  Page_Server server;
  Create();
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  // The start, the return and the late answer are all read from the server's clock, so they can be
  // compared directly.
  const qint64 start = server.Now();
  Open(server.Url(QStringLiteral("/frames_slow.html")).toString());
  const qint64 returned = server.Now();
  // The late frame was answered 900 ms after it was asked for; the call returned only after.
  ASSERT_GE(server.Last_Late_Answer(), 0);
  EXPECT_GE(returned, server.Last_Late_Answer());
  EXPECT_GE(returned - start, 900);
  // 900 ms at one tick per 20 ms allows about 45 ticks; more than 20 proves that the event loop
  // ran inside WBUrl and leaves room for a slow machine.
  EXPECT_GT(ticks, 20);
  EXPECT_EQ(View()->url(), server.Url(QStringLiteral("/frames_slow.html")));
}

TEST_F(Plugin, UrlConvertsWindows1252AndCompletesLocalPages) {
  Create();
  Open(Page("frames.html"));
  EXPECT_EQ(View()->url().toString(), Page("frames.html"));
  // "\xE9" is é in Windows-1252; "\x80" is the euro sign.
  Text_Cell cell("file://" NAVLET_PAGES "/caf\xE9\x80.html");
  nav.WBUrl(cell.Address());
  // FullyDecoded undoes the percent-encoding, so the comparison is made on the characters
  // themselves.
  EXPECT_EQ(View()->url().toString(QUrl::FullyDecoded), Page("café€.html"));
}

TEST_F(Plugin, UrlRefusesWhatIsNoText) {
  Create();
  Open(Page("plain.html"));
  const QUrl before = View()->url();

  // A text running into unreadable memory before its NUL.
  const long page = sysconf(_SC_PAGESIZE);
  auto* two = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(two, MAP_FAILED);
  std::memset(two, 'a', page);
  // The first page is filled with 'a' and holds no NUL, so a reader that runs past its end touches
  // the protected second page.
  mprotect(two + page, page, PROT_NONE);

  Text_Cell null_text, garbage, number, unterminated, empty(""), blank("   "),
      huge(std::string(100 * 1024, 'a'));
  null_text.Hold(0);
  garbage.Hold(0x10);
  double pi = 3.14159;
  std::uintptr_t pi_bits;
  // Copies the bits of the double unchanged, as a cell of a numeric variable would hold them. Read
  // as a pointer they begin with 0x4009, far outside a process's address space.
  std::memcpy(&pi_bits, &pi, sizeof pi_bits);
  number.Hold(pi_bits);
  unterminated.Hold(reinterpret_cast<std::uintptr_t>(two));
  // The cases go from the outside in: first the address passed is bad, then the pointer stored in
  // the cell, then the text that the pointer leads to.
  const struct {
    const char* what;
    int32_t address;
  } cases[] = {
      {"address 0", 0},
      {"unmapped address", 0x10},
      {"address above 2 GiB", static_cast<int32_t>(0xFFFFF000u)},
      {"cell holding 0", null_text.Address()},
      {"cell holding an unmapped address", garbage.Address()},
      {"cell of a number", number.Address()},
      {"text without its NUL before unreadable memory", unterminated.Address()},
      {"empty text", empty.Address()},
      {"blank text", blank.Address()},
      {"text longer than 64 KiB", huge.Address()},
  };
  for (const auto& c : cases) {
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(nav.WBUrl(c.address), 0) << c.what;
    EXPECT_LT(t.elapsed(), 2000) << c.what;
    // A result of 0 does not tell refusal from success, so the unchanged address of the view is
    // what shows that nothing was loaded.
    EXPECT_EQ(View()->url(), before) << c.what;
  }
  // Unmapped only after the loop, because the cell named unterminated points into these pages.
  munmap(two, 2 * page);
}

// Only the return and its time are checked; where the view ends up for such an address is left
// open.
TEST_F(Plugin, UrlOfNoPageStillReturns) {
  Create();
  for (const char* text : {"::not an address::", "http://", "https:///path", "unknown-scheme:x",
                           "javascript:void(0)", "not an address at all"}) {
    Text_Cell cell(text);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(nav.WBUrl(cell.Address()), 0) << text;
    EXPECT_LT(t.elapsed(), 5000) << text;
  }
}

TEST_F(Plugin, WaitForAPageThatNeverCompletesEndsWithItsWindow) {
  Page_Server server;
  Create();
  // Open blocks this thread, so the timer can fire only because WBUrl runs the event loop while it
  // waits.
  QTimer::singleShot(300, window.get(), [&] { window->close(); });
  QElapsedTimer t;
  t.start();
  Open(server.Url(QStringLiteral("/never")).toString());
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Plugin, WaitEndsWhenTheBrowserIsDeletedAndANewOneWorks) {
  Page_Server server;
  Create();
  // WBDelete is called from inside the waiting WBUrl, so the library is re-entered while the outer
  // call is still on the stack.
  QTimer::singleShot(300, [&] { nav.WBDelete(); });
  QElapsedTimer t;
  t.start();
  Open(server.Url(QStringLiteral("/never")).toString());
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_TRUE(Views().isEmpty());
  // The old view may outlive the call until deferred deletion runs; waiting for it ensures that
  // Create below finds the new one.
  ASSERT_TRUE(Pump_Until([&] { return window->findChildren<QWebEngineView*>().isEmpty(); }));

  Create();
  Open(Page("plain.html"));
  EXPECT_EQ(View()->url().toString(), Page("plain.html"));
}

TEST_F(Plugin, HookReportsClicksToTheLastTarget) {
  Create();
  nav.WBHook(Handle(edit));
  Open(Page("plain.html"));
  // The capture starts after the page has loaded, so it holds the output of the clicks alone.
  Stderr_Capture box;
  Click_Page({50, 60});
  EXPECT_EQ(edit->text(), Click_Text({50, 60}));
  // A report starting with "0:" would carry no window id.
  EXPECT_FALSE(edit->text().startsWith(QLatin1String("0:")));

  // A second hook changes the target only: one report per click, to the new target.
  nav.WBHook(Handle(other));
  edit->clear();
  int reports = 0;
  QObject::connect(other, &QLineEdit::textChanged, [&] { ++reports; });
  Click_Page({120, 30});
  EXPECT_EQ(other->text(), Click_Text({120, 30}));
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(reports, 1);
  // Right-button presses are no clicks.
  QTest::mouseClick(View()->focusProxy(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(reports, 1);
  // Two left clicks give two lines and the right click none. The output is polled because it may
  // arrive after the report.
  ASSERT_TRUE(Pump_Until([&] { return box.Text() == "eee\neee\n"; })) << box.Text();
}

TEST_F(Plugin, HookReportsAPageThatIsNoHtmlDocument) {
  Create();
  nav.WBHook(Handle(edit));
  Open(Page("text.txt"));
  Stderr_Capture box;
  Click_Page({20, 20});
  EXPECT_EQ(edit->text(), Click_Text({20, 20}));
  // The click is still reported for a text file; only the line on standard error differs from that
  // of an HTML page.
  ASSERT_TRUE(Pump_Until([&] { return box.Text() == "Invalid HTML document\n"; }))
      << box.Text();
  // The host goes on: the next page and click work.
  Open(Page("plain.html"));
  Click_Page({30, 30});
  EXPECT_EQ(edit->text(), Click_Text({30, 30}));
}

TEST_F(Plugin, ReportsReachEveryKindOfWindow) {
  auto* memo = new QPlainTextEdit(window.get());
  auto* rich = new QTextEdit(window.get());
  auto* button = new QPushButton(window.get());
  auto* label = new QLabel(window.get());
  auto* panel = new QWidget(window.get());
  // Each widget class shows its text through a different property, so read[i] must stay in step
  // with targets[i]; a plain QWidget receives the report as its window title.
  const std::function<QString()> read[] = {
      [memo] { return memo->toPlainText(); }, [rich] { return rich->toPlainText(); },
      [button] { return button->text(); },    [label] { return label->text(); },
      [panel] { return panel->windowTitle(); }};
  QWidget* targets[] = {memo, rich, button, label, panel};
  Create();
  Open(Page("plain.html"));
  for (int i = 0; i < 5; ++i) {
    // Starting a survey again while one runs redirects the reports to the new target, with no stop
    // in between.
    nav.WBSurvey(1, Handle(targets[i]));
    Click_Page({10 + i, 40});
    EXPECT_EQ(read[i](), Click_Text({10 + i, 40})) << targets[i]->metaObject()->className();
  }
}

TEST_F(Plugin, SurveyReportsClicksAndNavigationsUntilStopped) {
  Create();
  nav.WBSurvey(1, Handle(edit));
  Open(Page("plain.html"));
  // Checked without pumping: the address must have been reported by the time WBUrl returns.
  EXPECT_EQ(edit->text(), Page("plain.html"));
  Click_Page({70, 80});
  EXPECT_EQ(edit->text(), Click_Text({70, 80}));
  Open(Page("frames.html"));
  EXPECT_EQ(edit->text(), Page("frames.html"));

  nav.WBSurvey(0, 0);
  edit->clear();
  Click_Page({70, 80});
  Open(Page("plain.html"));
  EXPECT_TRUE(edit->text().isEmpty());
  // A survey without a hook shows no box.
  Stderr_Capture box;
  nav.WBSurvey(1, Handle(edit));
  Click_Page({1, 2});
  // Absence cannot be waited for, so a fixed time is given for unwanted output to appear.
  Pump_For(300);
  EXPECT_EQ(box.Text(), "");
}

TEST_F(Plugin, ScriptsOpenNoDialog) {
  Create();
  Stderr_Capture out;
  Open(Page("scripts.html"));
  EXPECT_EQ(View()->url().toString(), Page("scripts.html"));
  EXPECT_EQ(out.Text().find("nobody may see"), std::string::npos);
}

// The slot runs while the library is still delivering the click report, so the browser is deleted
// beneath its own caller. The test requires the process to survive this and the view to be gone.
TEST_F(Plugin, HostCodeDeletingTheBrowserFromAReport) {
  Create();
  nav.WBHook(Handle(edit));
  Open(Page("plain.html"));
  QObject::connect(edit, &QLineEdit::textChanged, [&] { nav.WBDelete(); });
  Stderr_Capture box;
  Click_Page({5, 5});
  Pump_For(200);
  EXPECT_TRUE(Views().isEmpty());
}

}  // namespace
}  // namespace navlet_test

// The handler, the platform and the engine's variables come before the QApplication, which starts
// the platform plug-in; a platform chosen by the caller is kept.
int main(int argc, char** argv) {
  // Standard error carries the plug-in's notices only; the toolkit's diagnostics are dropped.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  navlet_test::Prepare_Engine_Environment();
  qputenv("VELTRIANE_UNATTENDED", "1");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
