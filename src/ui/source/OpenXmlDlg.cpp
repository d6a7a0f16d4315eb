/*
 * Lays out the page for opening an XML file. From top to bottom it holds the file, a busy
 * indicator, "Show As", and a vertical splitter. The upper part of the splitter holds the node
 * tree and a hidden text view of the file; the lower part holds the record choices and the preview
 * grid. Every control that other code needs has a name. The page has no logic of its own.
 */
#include "ui/source/OpenXmlDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

#include "ui/widgets/CodeEditor.h"
#include "ui/widgets/FileEdit.h"
#include "ui/widgets/Named.h"

namespace pentra {

// The filter is made of "|"-separated pairs of a description and its patterns, and it goes to the
// file edit with "xml" as the default extension.
const char* const TOpenXmlDlg::kFileFilter = "XML format files (*.xml;*.rdf;*.owl)|*.xml;*.rdf;*.owl|All files (*.*)|*.*";

namespace {

QsciScintilla* NewFileView(QWidget* parent) {
  // The view is read-only with margin 1 set to zero width and no wrapping. It starts hidden, so
  // the panel first shows the tree.
  auto* view = Named(NewCodeEditor(TCodeLanguage::Xml, parent, TCodeTextSize::View), "edtFileContent");
  view->setReadOnly(true);
  view->setMarginWidth(1, 0);
  view->setWrapMode(QsciScintilla::WrapNone);
  view->hide();
  return view;
}

}  // namespace

TOpenXmlDlg::TOpenXmlDlg(QWidget* parent) : TWizardDlg(parent) {
  setWindowTitle(QStringLiteral("Open an XML file"));
  auto* top = new QGridLayout;

  // Row 1: the file.
  auto* file = Named(new TFileEdit(this), "edtDataFile");
  file->SetFilter(QString::fromLatin1(kFileFilter), QStringLiteral("xml"));
  top->addWidget(Named(Caption("Open an &XML file", file, this), "lblDataFile"), 0, 0);
  SetFirstInput(file);
  top->addWidget(file, 0, 1, 1, 3);

  // While a file is read.
  auto* busy = Named(new QLabel(this), "lblBusy");
  auto* bar = Named(new QProgressBar(this), "pbBusy");
  // A range of 0 to 0 makes an indeterminate bar, capped at the label's height. The label and the
  // bar stay hidden until a file is read.
  bar->setRange(0, 0);
  bar->setMaximumHeight(busy->sizeHint().height());
  bar->setTextVisible(false);
  busy->hide();
  bar->hide();
  top->addWidget(busy, 1, 1, 1, 2);
  top->addWidget(bar, 1, 3);

  // Row 2: "Show As".
  auto* showAs = Named(new QComboBox(this), "cbbShowAs");
  showAs->addItems({QStringLiteral("Struct"), QStringLiteral("File")});
  top->addWidget(Caption("Show As", showAs, this), 2, 0);
  top->addWidget(showAs, 2, 1);
  // Columns 1 and 3 share the spare width.
  top->setColumnStretch(1, 1);
  top->setColumnStretch(3, 1);
  WorkArea()->addLayout(top);

  // Row 3: the tree, or the file's text.
  auto* split = Named(new QSplitter(Qt::Vertical, this), "splPage");
  auto* panel = Named(new QWidget(split), "pnlFile");
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  auto* tree = Named(new QTreeWidget(panel), "tvNodes");
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  panelLayout->addWidget(tree);
  panelLayout->addWidget(NewFileView(panel));

  auto* lower = new QWidget(split);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  auto* choices = new QGridLayout;
  // Row 4: the record element and the rows.
  auto* valueNode = Named(new QLabel(lower), "lblValueNode");
  auto* rows = Named(new QLabel(lower), "lblRows");
  choices->addWidget(new QLabel(QStringLiteral("Value Node:"), lower), 0, 0);
  choices->addWidget(valueNode, 0, 1);
  choices->addWidget(new QLabel(QStringLiteral("Records:"), lower), 0, 2);
  choices->addWidget(rows, 0, 3);
  // Row 5: sublevel and record-on path.
  auto* sublevel = Named(new QComboBox(lower), "cbbSubLevel");
  auto* recordOn = Named(new QComboBox(lower), "cbbRecordOn");
  // "Record On" keeps room for at least 16 characters.
  recordOn->setMinimumContentsLength(16);
  recordOn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  choices->addWidget(Caption("To Sublevel", sublevel, lower), 1, 0);
  choices->addWidget(sublevel, 1, 1);
  choices->addWidget(Caption("Record On", recordOn, lower), 1, 2);
  choices->addWidget(recordOn, 1, 3);
  choices->addWidget(Named(new QCheckBox(QStringLiteral("Keep character references as written"), lower),
                           "chkKeepCharRefs"),
                     2, 0, 1, 4);
  choices->setColumnStretch(1, 1);
  choices->setColumnStretch(3, 2);
  lowerLayout->addLayout(choices);
  // Row 6: the preview.
  auto* sheet = Named(new QTableWidget(lower), "grdSheet");
  sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Each row is the font's height plus 6 pixels.
  sheet->verticalHeader()->setDefaultSectionSize(sheet->fontMetrics().height() + 6);
  lowerLayout->addWidget(sheet, 1);
  // The tree panel gets 2 parts of the height and the choices with the preview get 3.
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  WorkArea()->addWidget(split, 1);

  // The tab order runs from the file through "Show As", the tree, the sublevel and "Record On" to
  // the grid.
  setTabOrder(file, showAs);
  setTabOrder(showAs, tree);
  setTabOrder(tree, sublevel);
  setTabOrder(sublevel, recordOn);
  setTabOrder(recordOn, sheet);
}

}  // namespace pentra
