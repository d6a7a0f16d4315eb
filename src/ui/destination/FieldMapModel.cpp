/*
 * Presents TFieldMapGrid's rows as a five-column Qt table model. It holds no row data of its own:
 * every cell is read from grid_.Rows and every edit is written back to the grid. Table-field and
 * format edits go through the grid's PickField and SetFormat with the source and destination
 * models, so they are accepted only after SetModels. Include and NULLIF are written straight into
 * the row. Every accepted edit repaints its whole row and emits Edited; changes made to the grid
 * from elsewhere reach the views only through Reload.
 */
#include "ui/destination/FieldMapModel.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

#include "session/FieldMapGrid.h"
#include "ui/common/Icons.h"

namespace pentra {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QIcon WarningIcon() {
  QIcon icon = ProgramIcon("dialog-warning", nullptr);
  // The theme lookup has no bundled drawing, so a theme without "dialog-warning" gives a null icon
  // and the style's standard warning icon is used.
  return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning) : icon;
}

}  // namespace

TFieldMapModel::TFieldMapModel(TFieldMapGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

void TFieldMapModel::SetModels(const TSourceOptions* source, const TDestOptions* dest) {
  source_ = source;
  dest_ = dest;
}

void TFieldMapModel::Reload() {
  // The empty reset pair makes views drop what they show and read rowCount and data again from the
  // grid, which has already changed.
  beginResetModel();
  endResetModel();
}

int TFieldMapModel::rowCount(const QModelIndex& parent) const {
  // This is a flat table: only the root index has rows, and a valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(grid_.Rows.size());
}

int TFieldMapModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TFieldMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display headers come from the title table, by column number; every other role
  // and vertical headers use Qt's defaults.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  static const char* const kTitles[kColumnCount] = {"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"};
  return QString::fromLatin1(kTitles[section]);
}

QVariant TFieldMapModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TFieldMapRow& row = grid_.Rows[static_cast<size_t>(index.row())];
  const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
  switch (index.column()) {
    case colInclude:
      // The Include column answers only the check state and carries no text.
      if (role == Qt::CheckStateRole) return row.Include ? Qt::Checked : Qt::Unchecked;
      break;
    case colFileColumn:
      if (text) return Q(row.FileColumn);
      break;
    case colTableField:
      if (text) return Q(row.TableField);
      if (role == kChoicesRole) {
        // A leading empty entry offers "no field" in the drop-down; table fields A and B give "",
        // "A", "B".
        QStringList fields{QString()};
        for (const std::string& field : grid_.TableFields) fields << Q(field);
        return fields;
      }
      break;
    case colFormat:
      if (text) return Q(row.Format);
      // The format choices also start with an empty entry, followed by those given to
      // SetFormatChoices.
      if (role == kChoicesRole) return QStringList{QString()} + formatChoices_;
      // Without a note the format cell has no decoration. With one it gets the note as tooltip,
      // the warning icon, an amber background and black text.
      if (row.FormatNote.empty()) break;
      if (role == Qt::ToolTipRole) return Q(row.FormatNote);
      if (role == Qt::DecorationRole) return WarningIcon();
      if (role == Qt::BackgroundRole) return QColor(255, 224, 150);
      if (role == Qt::ForegroundRole) return QColor(Qt::black);
      break;
    case colNullIf:
      if (text) return Q(row.NullIf);
      break;
  }
  return {};
}

bool TFieldMapModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const size_t r = static_cast<size_t>(index.row());
  TFieldMapRow& row = grid_.Rows[r];
  const std::string text = value.toString().toStdString();
  // Include takes only the check-state role; for every other column only EditRole is accepted.
  if (index.column() == colInclude && role == Qt::CheckStateRole) {
    row.Include = value.toInt() == Qt::Checked;
  } else if (role != Qt::EditRole) {
    return false;
  } else if (index.column() == colTableField && source_ && dest_) {
    grid_.PickField(r, text, *source_, *dest_);
  } else if (index.column() == colFormat && source_ && dest_) {
    grid_.SetFormat(r, text, *source_, *dest_);
  } else if (index.column() == colNullIf) {
    row.NullIf = text;
  } else {
    return false;
  }
  // The whole row is reported changed because the grid's PickField and SetFormat may change more
  // than the edited cell.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  // Edited follows only accepted edits; Reload does not emit it.
  emit Edited();
  return true;
}

Qt::ItemFlags TFieldMapModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  switch (index.column()) {
    // File Column is read-only, Include is checkable rather than editable, and the remaining
    // columns are editable.
    case colInclude: return base | Qt::ItemIsUserCheckable;
    case colFileColumn: return base;
    default: return base | Qt::ItemIsEditable;
  }
}

}  // namespace pentra
