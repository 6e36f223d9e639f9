// What the Qt list kinds share: the alphabetical order of sorted lists, the installed font
// families, and the selection of a one-line text box.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <string>

namespace vel {

// The order of sorted lists: alphabetical for people, independent of the process locale
// (accented letters next to their base letter, case ignored).
bool Item_Before(const QString& a, const QString& b);

// The place of a new text in a sorted list of `count` texts read by `at`: after every text
// that does not come after it, so equal texts keep their order of arrival.
template <typename At>
int Sorted_Place(int count, const QString& text, At at) {
  int low = 0, high = count;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (Item_Before(text, at(mid))) high = mid;
    else low = mid + 1;
  }
  return low;
}

// The texts in the order of sorted lists; equal texts keep their order.
void Sort_Items(QStringList& texts);

// The families of the fonts installed on the system.
QStringList Font_Families();

// Selects `length` characters from `start` in a one-line box, both cut to its text; an
// empty selection puts the caret at `start`.
void Select_In(QLineEdit& box, int32_t start, int32_t length);
// The selection start, or the caret when nothing is selected.
int32_t Selection_Start_Of(const QLineEdit& box);

}  // namespace vel
