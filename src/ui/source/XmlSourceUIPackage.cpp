/*
 * Looks up the XML source page's controls by object name once the page exists, and keeps plain
 * pointers to them for the widgets class that drives the page.
 */
#include "ui/source/XmlSourceUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

#include "ui/widgets/FileEdit.h"

namespace pentra {

void TXmlSourceUIPackage::Bind(QWidget& page) {
  Page = &page;
  lblDataFile = Find<QLabel>(page, "lblDataFile");
  edtDataFile = Find<TFileEdit>(page, "edtDataFile");
  cbbShowAs = Find<QComboBox>(page, "cbbShowAs");
  edtFileContent = Find<QsciScintilla>(page, "edtFileContent");
  tvNodes = Find<QTreeWidget>(page, "tvNodes");
  cbbSubLevel = Find<QComboBox>(page, "cbbSubLevel");
  cbbRecordOn = Find<QComboBox>(page, "cbbRecordOn");
  chkKeepCharRefs = Find<QCheckBox>(page, "chkKeepCharRefs");
  lblValueNode = Find<QLabel>(page, "lblValueNode");
  lblRows = Find<QLabel>(page, "lblRows");
  grdSheet = Find<QTableWidget>(page, "grdSheet");
  // The busy label and bar are looked up as optional, and ShowBusy checks both for null before it
  // uses them.
  lblBusy = Find<QLabel>(page, "lblBusy", false);
  pbBusy = Find<QProgressBar>(page, "pbBusy", false);
}

}  // namespace pentra
