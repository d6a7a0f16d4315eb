#pragma once
// "Sql Message": a message above the SQL it is about, in a read-only SQL view, and "Close".
// An error message is shown in red.
#include <QDialog>

class QLabel;

namespace pentra {

class TSqlTextView;

class TSqlMessageForm : public QDialog {
  Q_OBJECT
public:
  TSqlMessageForm(const QString& message, const QString& sql, bool error, QWidget* parent = nullptr);

  QLabel* Message() const { return txtMessage_; }
  TSqlTextView* Sql() const { return edtSql_; }

private:
  QLabel* txtMessage_;
  TSqlTextView* edtSql_;
};

}  // namespace pentra
