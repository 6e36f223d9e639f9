// tolvik's main window: six numbered buttons that call the browser plug-in in the order a user
// follows, and the memo that receives the texts the plug-in reports.
#include "tolvik_Unit1.h"

#include <navlet.h>

#include <cstdint>
#include <utility>

namespace tolvik {

namespace {

// Builds the demo window at fixed positions and turns each button click into calls to the plug-in,
// passing windows as native ids. Browser_Created gates those calls: the creating handler sets it,
// the deleting one clears it, and the others do nothing while it is false. Reports come back as
// the text of Memo1, whose handle is handed over when reporting starts.
std::int32_t Handle(QWidget* w) { return static_cast<std::int32_t>(w->winId()); }

}  // namespace

TForm1::TForm1(std::string url_bytes) : Url(std::move(url_bytes)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Démo WebBrowser"));
  setGeometry(198, 125, 928, 517);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

  // The captions, not the member names, give the order of use: Button6 shows step 5 and Button5
  // shows step 6.
  Button1 = Add_Button("Button1", QStringLiteral("1 - créer WB"), {24, 336, 75, 25});
  Button2 = Add_Button("Button2", QStringLiteral("2 - dimensionner WB"), {128, 336, 113, 25});
  Button3 = Add_Button("Button3", QStringLiteral("3 - charger URL"), {272, 336, 89, 25});
  Button4 = Add_Button("Button4", QStringLiteral("4 - start Survey"), {392, 336, 97, 25});
  Button6 = Add_Button("Button6", QStringLiteral("5 - stop Survey"), {520, 336, 97, 25});
  Button5 = Add_Button("Button5", QStringLiteral("6 - supprimer WB"), {648, 336, 97, 25});
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

  Label1 = new QLabel(QStringLiteral("Texte retourné par l'évènement"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(32, 392, 147, 13);

  Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(192, 392, 377, 73);
}

// The window is the button's parent, so Qt deletes the button with it.
QPushButton* TForm1::Add_Button(const char* name, const QString& caption, QRect place) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(place);
  return b;
}

void TForm1::Button1Click() {
  if (Browser_Created) return;
  WBCreate(Handle(this));
  Browser_Created = true;
}

void TForm1::Button2Click() {
  if (Browser_Created) WBLocate(10, 10, 400, 300);
}

void TForm1::Button3Click() {
  // WBUrl lets window messages run while the page loads, so another button's handler may be
  // entered before this call returns; nothing after it depends on the browser.
  if (Browser_Created) WBUrl(Url.Address());
}

void TForm1::Button4Click() {
  if (Browser_Created) WBSurvey(1, Handle(Memo1));
}

void TForm1::Button6Click() {
  if (Browser_Created) WBSurvey(0, 0);
}

void TForm1::Button5Click() {
  if (!Browser_Created) return;
  // Reporting is stopped while the browser still exists: after WBDelete the call would find none
  // and do nothing.
  WBSurvey(0, 0);
  WBDelete();
  Browser_Created = false;
}

}  // namespace tolvik
