#pragma once
// The XML source page "Open an XML file": the file box, "Show As", the tree of element names
// (or the file's text), the record element and its row count, "To Sublevel" and "Record
// On", and the preview grid. While a file is read, a busy line names it and its size. The
// page only holds the controls; TXmlSourceController drives them.
#include "ui/wizard/WizardDlg.h"

namespace pentra {

class TOpenXmlDlg : public TWizardDlg {
  Q_OBJECT
public:
  explicit TOpenXmlDlg(QWidget* parent = nullptr);

  // "XML format files (*.xml;*.rdf;*.owl)" and "All files (*.*)".
  static const char* const kFileFilter;
};

}  // namespace pentra
