/*
 * Lays out the folder page in three group boxes: the source folder, the file-name column and the
 * move after converting. The object names given here are the ones TFolderChoiceUIPackage::Bind
 * looks up. The page has no logic of its own.
 */
#include "ui/source/OpenFolderDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/FolderEdit.h"
#include "ui/widgets/Named.h"

namespace pentra {

TOpenFolderDlg::TOpenFolderDlg(QWidget* parent) : TWizardDlg(parent) {
  auto* source = new QGroupBox(QStringLiteral("Source Folder"), this);
  auto* grid = new QGridLayout(source);
  auto* folder = Named(new TFolderEdit(source), "edtDataFolder");
  // The data folder is the input marked first.
  SetFirstInput(folder);
  grid->addWidget(Caption("Data Folder", folder, source), 0, 0);
  // The folder spans columns 1 to 3. Row 1 holds the filter, recursion and Preview, and columns 1
  // and 2 share the spare width.
  grid->addWidget(folder, 0, 1, 1, 3);
  auto* filter = Named(new QComboBox(source), "cbbFilter");
  grid->addWidget(Caption("Filter", filter, source), 1, 0);
  grid->addWidget(filter, 1, 1);
  grid->addWidget(Named(new QCheckBox(QStringLiteral("Recursive Folders"), source), "chkRecursive"), 1, 2);
  auto* preview = Named(new QPushButton(QStringLiteral("Preview"), source), "btnPreview");
  // Without auto-default, Enter in a field does not press Preview.
  preview->setAutoDefault(false);
  grid->addWidget(preview, 1, 3, Qt::AlignRight);
  auto* count = Named(new QLabel(QStringLiteral("Files:"), source), "lblFileCount");
  grid->addWidget(count, 2, 0, 1, 4);
  auto* first = Named(new QLabel(QStringLiteral("First File: "), source), "lblFirstFile");
  // The first file's path wraps and can be selected for copying.
  first->setTextInteractionFlags(Qt::TextSelectableByMouse);
  first->setWordWrap(true);
  grid->addWidget(first, 3, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  WorkArea()->addWidget(source);

  auto* column = new QGroupBox(QStringLiteral("File Name"), this);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->addWidget(Named(new QCheckBox(QStringLiteral("FileName As Column"), column), "chkFileNameAsColumn"));
  columnLayout->addWidget(Named(new QCheckBox(QStringLiteral("Without File Ext"), column), "chkWithoutExt"));
  WorkArea()->addWidget(column);

  auto* after = new QGroupBox(QStringLiteral("After Converting"), this);
  auto* afterLayout = new QGridLayout(after);
  afterLayout->addWidget(
      Named(new QCheckBox(QStringLiteral("After Converting, move successful files to another folder"), after), "chkMoveFiles"),
      0, 0, 1, 2);
  auto* moveTo = Named(new TFolderEdit(after), "edtMoveToFolder");
  // The caption is named so that EnableMoveToFolder greys it out along with the edit.
  afterLayout->addWidget(Named(Caption("Move To Folder", moveTo, after), "lblMoveToFolder"), 1, 0);
  afterLayout->addWidget(moveTo, 1, 1);
  afterLayout->setColumnStretch(1, 1);
  WorkArea()->addWidget(after);
  // The stretch keeps the three groups packed at the top.
  WorkArea()->addStretch(1);
}

}  // namespace pentra
