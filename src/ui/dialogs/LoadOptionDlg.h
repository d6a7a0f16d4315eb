#pragma once
// "Options": the column type of text columns in the tables the program creates.
#include <QDialog>

class QComboBox;

namespace pentra {

class TTableCreator;

class TLoadOptionDlg : public QDialog {
  Q_OBJECT
public:
  // The creator of the logged-on database kind offers the items; "OK" writes configPath.
  TLoadOptionDlg(const TTableCreator& creator, std::string configPath, QWidget* parent = nullptr);

  void accept() override;

private:
  std::string configPath_;
  QComboBox* cbbDefaultFieldType_;
};

}  // namespace pentra
