#pragma once
// The field map grid's rows as a Qt table model: "Include", "File Column", "Table Field",
// "Date/Number Format" and "NULLIF". Every edit goes to the TFieldMapGrid, which decides
// what follows from it (a picked field has its format detected at once); a format cell
// whose column's dates are ambiguous carries a warning icon, a tint and the note.
#include <QAbstractTableModel>
#include <QStringList>

namespace pentra {

class TDestOptions;
class TFieldMapGrid;
class TSourceOptions;

class TFieldMapModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum TColumn { colInclude, colFileColumn, colTableField, colFormat, colNullIf, kColumnCount };
  // The choices of a drop-down cell.
  static constexpr int kChoicesRole = Qt::UserRole + 1;

  TFieldMapModel(TFieldMapGrid& grid, QObject* parent = nullptr);

  // The models a picked field and a chosen format are judged with; not owned.
  void SetModels(const TSourceOptions* source, const TDestOptions* dest);
  void SetFormatChoices(const QStringList& choices) { formatChoices_ = choices; }
  // The grid changed as a whole.
  void Reload();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
  // The user changed a cell.
  void Edited();

private:
  TFieldMapGrid& grid_;
  const TSourceOptions* source_ = nullptr;
  const TDestOptions* dest_ = nullptr;
  QStringList formatChoices_;
};

}  // namespace pentra
