// The alphabetical order of sorted lists through a collator, the installed font families,
// and the selection of one-line text boxes.
#include "objects/qt/qt_item_lists.h"

#include <QCollator>
#include <QFontDatabase>
#include <QLocale>

namespace vel {

namespace {

const QCollator& Item_Collator() {
  static const QCollator collator = [] {
    QCollator c{QLocale(QLocale::English, QLocale::UnitedStates)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

}  // namespace

bool Item_Before(const QString& a, const QString& b) { return Item_Collator().compare(a, b) < 0; }

void Sort_Items(QStringList& texts) { std::stable_sort(texts.begin(), texts.end(), Item_Before); }

QStringList Font_Families() { return QFontDatabase::families(); }

void Select_In(QLineEdit& box, int32_t start, int32_t length) {
  const int32_t size = static_cast<int32_t>(box.text().size());
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  if (length == 0) box.setCursorPosition(start);
  else box.setSelection(start, length);
}

int32_t Selection_Start_Of(const QLineEdit& box) {
  return box.hasSelectedText() ? static_cast<int32_t>(box.selectionStart()) : static_cast<int32_t>(box.cursorPosition());
}

}  // namespace vel
