#pragma once
// The structure of an existing table, read-only: the statement that creates it as the
// table creator writes it from the catalogue (columns, types, keys, defaults, indexes).
#include <QDialog>

namespace pentra {

class TDBDictionary;
class TTableCreator;

class TTableStructForm : public QDialog {
  Q_OBJECT
public:
  TTableStructForm(TDBDictionary& dictionary, TTableCreator& creator, const std::string& table, QWidget* parent = nullptr);
};

}  // namespace pentra
