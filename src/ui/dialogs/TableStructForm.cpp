/*
 * Shows the statement that creates an existing table, read-only in a fixed-width editor. The
 * constructor fetches the table's info from the dictionary in its current schema and gives it to
 * the table creator. The creator builds the SQL, and its text fills the editor. Everything happens
 * once, at construction.
 */
#include "ui/dialogs/TableStructForm.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/DBDictionary.h"
#include "db/TableCreator.h"

namespace pentra {

TTableStructForm::TTableStructForm(TDBDictionary& dictionary, TTableCreator& creator, const std::string& table,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TableStructForm"));
  setWindowTitle(QStringLiteral("View Table Struct"));
  TTableInfo info = dictionary.GetTableInfo(dictionary.CurrentSchema(), table);
  // The creator gets the address of the local info. It must build the SQL before info goes out of
  // scope at the end of the constructor.
  creator.SetTableInfo(&info);
  creator.BuildSql();
  auto* txtMessage = new QLabel(QStringLiteral("Structure of table %1 (read-only):").arg(QString::fromStdString(table)), this);
  txtMessage->setObjectName(QStringLiteral("txtMessage"));
  auto* edtSql = new QPlainTextEdit(this);
  edtSql->setObjectName(QStringLiteral("edtSql"));
  edtSql->setReadOnly(true);
  edtSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Windows line ends become "\n", so the plain-text editor shows no stray carriage returns.
  edtSql->setPlainText(QString::fromStdString(creator.GetSqlText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtMessage);
  layout->addWidget(edtSql);
  layout->addWidget(buttons);
  resize(620, 360);
}

}  // namespace pentra
