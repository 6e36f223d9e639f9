// The fixed rows and columns of a GRID as panes over its viewport, kept in step with the
// grid's sizes and scrolling, and the borders a user drags in them to size rows and columns.
#include "objects/qt/qt_grid_panes.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace vel {

namespace {

// How near a border the mouse must be to take it, in pixels.
constexpr int Border_Reach = 3;

}  // namespace

// Being a child of the table, this object is destroyed with it, and so are the panes. The table
// stays the master: sizes and scroll positions flow from it to the panes, and a border dragged in
// a pane changes the table first.
FrozenPanes::FrozenPanes(QTableWidget& table) : QObject(&table), table_(table) {
  // Pixel scrolling: the cells slide beneath the panes, the last row and column stay reachable.
  table_.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  panes_[Top] = Make_Pane("fixed rows");
  panes_[Left] = Make_Pane("fixed columns");
  panes_[Corner] = Make_Pane("fixed corner");
  // The viewports are remembered so that the event filter can recognise them by address, without
  // asking a view that may be half destroyed.
  for (size_t i = 0; i < panes_.size(); ++i) pane_viewports_[i] = panes_[i]->viewport();
  table_viewport_ = table_.viewport();

  QHeaderView* across = table_.horizontalHeader();
  QHeaderView* down = table_.verticalHeader();
  // Each pane has headers of its own, so a new size must be copied to all three. Only a fixed
  // column changes the width of the panes: with two fixed columns, resizing column 1 lays them out
  // again and resizing column 5 does not.
  connect(across, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    for (const QPointer<QTableView>& p : panes_)
      if (p) p->horizontalHeader()->resizeSection(column, size);
    if (column < fixed_columns_) Layout();
  });
  connect(down, &QHeaderView::sectionResized, this, [this](int row, int, int size) {
    for (const QPointer<QTableView>& p : panes_)
      if (p) p->verticalHeader()->resizeSection(row, size);
    if (row < fixed_rows_) Layout();
  });
  // The fixed rows follow sideways scrolling only and the fixed columns follow vertical scrolling
  // only. The corner follows neither.
  connect(table_.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (panes_[Top]) panes_[Top]->horizontalScrollBar()->setValue(v);
  });
  connect(table_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (panes_[Left]) panes_[Left]->verticalScrollBar()->setValue(v);
  });
  QAbstractItemModel* model = table_.model();
  // The fixed height and width count only rows and columns that exist, so they can change whenever
  // some are added or removed.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                      &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
    connect(model, signal, this, [this] { Layout(); });
  table_.viewport()->installEventFilter(this);
  Layout();
}

QTableView* FrozenPanes::Make_Pane(const char* name) {
  auto* pane = new QTableView(&table_);
  pane->setObjectName(QString::fromLatin1(name));
  // The model must come first, because setModel gives the view a new selection model. Sharing the
  // table's one afterwards makes a selection show in the panes and the grid alike.
  pane->setModel(table_.model());
  pane->setSelectionModel(table_.selectionModel());
  pane->setItemDelegate(table_.itemDelegate());
  pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The keyboard stays with the table, even after a click in a pane.
  pane->setFocusPolicy(Qt::NoFocus);
  pane->setFrameShape(QFrame::NoFrame);
  pane->setShowGrid(table_.showGrid());
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  pane->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  for (QHeaderView* h : {pane->horizontalHeader(), pane->verticalHeader()}) {
    h->hide();
    // A style's larger minimum would stop a pane from following a row or column that was made very
    // small, and its cells would no longer line up with the grid.
    h->setMinimumSectionSize(1);
  }
  pane->horizontalHeader()->setDefaultSectionSize(table_.horizontalHeader()->defaultSectionSize());
  pane->verticalHeader()->setDefaultSectionSize(table_.verticalHeader()->defaultSectionSize());
  // The resize signals report only later changes, so the sizes the table already has are copied
  // here.
  for (int c = 0; c < table_.columnCount(); ++c) pane->setColumnWidth(c, table_.columnWidth(c));
  for (int r = 0; r < table_.rowCount(); ++r) pane->setRowHeight(r, table_.rowHeight(r));
  pane->viewport()->installEventFilter(this);
  // Without tracking, moves arrive only while a button is held, and the cursor could not change
  // when the mouse merely passes over a border.
  pane->viewport()->setMouseTracking(true);
  return pane;
}

// The counts may be larger than the table; they are kept as given and cut to the existing rows and
// columns on each layout, so they take full effect once the table grows.
void FrozenPanes::Set_Fixed(int32_t rows, int32_t columns) {
  fixed_rows_ = rows;
  fixed_columns_ = columns;
  Layout();
}

// Sets the defaults of the panes only; those of the table itself are left to the caller.
void FrozenPanes::Set_Defaults(int row_height, int column_width) {
  for (const QPointer<QTableView>& p : panes_) {
    if (!p) continue;
    p->verticalHeader()->setDefaultSectionSize(row_height);
    p->horizontalHeader()->setDefaultSectionSize(column_width);
  }
}

// With rows 30 high, two fixed rows give 60. Five fixed rows in a table of three give 90, and a
// count of zero gives 0.
int FrozenPanes::Fixed_Height() const {
  int h = 0;
  for (int r = 0, n = std::min<int>(fixed_rows_, table_.rowCount()); r < n; ++r) h += table_.rowHeight(r);
  return h;
}

int FrozenPanes::Fixed_Width() const {
  int w = 0;
  for (int c = 0, n = std::min<int>(fixed_columns_, table_.columnCount()); c < n; ++c) w += table_.columnWidth(c);
  return w;
}

// The panes overlap at the top left of the viewport. With fixed rows 60 high, fixed columns 80
// wide and a viewport of 400 by 300, Top is 400 by 60, Left is 80 by 300 and Corner is 80 by 60.
// Sizes are cut to the viewport, so no pane reaches over the scroll bars.
void FrozenPanes::Layout() {
  if (!panes_[Top] || !panes_[Left] || !panes_[Corner]) return;
  const QRect vp = table_.viewport()->geometry();
  const int h = std::min(Fixed_Height(), vp.height());
  const int w = std::min(Fixed_Width(), vp.width());
  panes_[Top]->setGeometry(vp.x(), vp.y(), vp.width(), h);
  panes_[Left]->setGeometry(vp.x(), vp.y(), w, vp.height());
  panes_[Corner]->setGeometry(vp.x(), vp.y(), w, h);
  // Without fixed rows Top and Corner have no height and are hidden; without fixed columns the
  // same goes for Left and Corner.
  for (const QPointer<QTableView>& p : panes_) p->setVisible(p->width() > 0 && p->height() > 0);
  // The corner cells lie under both other panes' area and must stay on top, since Top and Left
  // show scrolled cells there.
  panes_[Corner]->raise();
  // A new size can change a pane's scroll range and so its position, which is why both are set
  // again from the table.
  panes_[Top]->horizontalScrollBar()->setValue(table_.horizontalScrollBar()->value());
  panes_[Left]->verticalScrollBar()->setValue(table_.verticalScrollBar()->value());
}

// The table also has a row beneath the pane, but a scrolled one that the user cannot see. With
// rows 30 high, 60 pixels fixed and the grid scrolled down by 100, y = 10 is row 0 in the pane,
// while the table itself would answer row 3.
int FrozenPanes::Row_At(int y) const {
  if (panes_[Top] && panes_[Top]->isVisible() && y >= 0 && y < panes_[Top]->height()) return panes_[Top]->rowAt(y);
  return table_.rowAt(y);
}

int FrozenPanes::Column_At(int x) const {
  if (panes_[Left] && panes_[Left]->isVisible() && x >= 0 && x < panes_[Left]->width())
    return panes_[Left]->columnAt(x);
  return table_.columnAt(x);
}

// Compares addresses only, so it can be given any object; nullptr means that it is not the
// viewport of a pane.
QTableView* FrozenPanes::Pane_Of(const QObject* viewport) const {
  for (size_t i = 0; i < panes_.size(); ++i)
    if (pane_viewports_[i] && pane_viewports_[i] == viewport) return panes_[i];
  return nullptr;
}

// Gives the row or column whose far edge is within reach, or -1. The edge may be approached from
// either side, so the one under the mouse and the one before it are tried: if row 2 spans 60 to
// 90, then 62 is 2 pixels from the end of row 1 and gives 1.
int FrozenPanes::Border_Near(const QTableView& pane, bool rows, int at) const {
  const int count = rows ? table_.rowCount() : table_.columnCount();
  int k = rows ? pane.rowAt(at) : pane.columnAt(at);
  if (k < 0) k = count;  // past the last one: its far border may still be near
  for (int i : {k, k - 1}) {
    if (i < 0 || i >= count) continue;
    const int end = rows ? pane.rowViewportPosition(i) + pane.rowHeight(i)
                         : pane.columnViewportPosition(i) + pane.columnWidth(i);
    if (std::abs(at - end) <= Border_Reach) return i;
  }
  return -1;
}

bool FrozenPanes::Drag(QTableView& pane, QEvent* event) {
  auto* m = static_cast<QMouseEvent*>(event);
  const QPoint at = m->position().toPoint();
  // An index of zero or more means that a drag is under way. Until the release, events belong to
  // the drag and the borders are not searched again.
  if (drag_index_ >= 0) {
    if (event->type() == QEvent::MouseMove) {
      // Counted from the size and position at the press, not from the last move, so no error adds
      // up. A column 120 wide, taken at 200 and dragged to 230, becomes 150; dragged to 50 it
      // would be -30 and is held at 1.
      const int size = std::max(1, drag_size_ + (drag_rows_ ? at.y() : at.x()) - drag_from_);
      // Only the table is resized; its sectionResized signal brings the panes along.
      if (drag_rows_) table_.setRowHeight(drag_index_, size);
      else table_.setColumnWidth(drag_index_, size);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      drag_index_ = -1;
    }
    // The event ends here, so the pane does not select cells while a border is dragged.
    return true;
  }
  // Column borders are taken in the fixed rows, row borders in the fixed columns.
  const bool in_rows = &pane == panes_[Top] || &pane == panes_[Corner];
  const bool in_columns = &pane == panes_[Left] || &pane == panes_[Corner];
  const int column = column_sizing_ && in_rows ? Border_Near(pane, false, at.x()) : -1;
  // A row border is looked for only when no column border was found, so in the corner, where both
  // may be near, the column wins.
  const int row = column < 0 && row_sizing_ && in_columns ? Border_Near(pane, true, at.y()) : -1;
  if (column < 0 && row < 0) {
    pane.viewport()->unsetCursor();
    return false;
  }
  pane.viewport()->setCursor(column >= 0 ? Qt::SplitHCursor : Qt::SplitVCursor);
  // Passing over a border only changes the cursor; a press of another button goes on to the pane
  // as usual.
  if (event->type() != QEvent::MouseButtonPress || m->button() != Qt::LeftButton) return false;
  drag_rows_ = column < 0;
  drag_index_ = drag_rows_ ? row : column;
  drag_from_ = drag_rows_ ? at.y() : at.x();
  drag_size_ = drag_rows_ ? table_.rowHeight(row) : table_.columnWidth(column);
  return true;
}

bool FrozenPanes::eventFilter(QObject* watched, QEvent* event) {
  // Only these events are looked at: the others also come while the table is being
  // destroyed, when neither it nor its panes may be asked anything.
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  // Uses the remembered address, so the table is not asked for its viewport just to tell whose
  // event this is.
  if (watched == table_viewport_) {
    if (event->type() == QEvent::Resize) Layout();
    return false;
  }
  // A Resize of a pane's own viewport also gets this far and falls through to the default below.
  QTableView* pane = Pane_Of(watched);
  if (!pane) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      // The panes scroll with the grid, never by themselves.
      QCoreApplication::sendEvent(table_.viewport(), event);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // True keeps the event from the pane. That happens for the press that takes a border and for
      // the events of the drag after it; others still select cells in the pane.
      return Drag(*pane, event);
    default:
      return false;
  }
}

}  // namespace vel
