#pragma once
// The "Create Table" dialog as table creation sees it: one modal call. The window fills its
// grids from the proposal (TCreateTableForm holds the rules it applies), lets the user edit
// them and creates the table through the creator on OK.
#include <string>

#include "db/NameValueList.h"

namespace pentra {

class TDBDictionary;
class TTableCreator;

struct TCreateTableProposal {
  TTableCreator& Creator;
  TDBDictionary& Dictionary;  // for the schema list
  std::string TableName;      // already normalised
  TNameValueList Fields;      // name=column type; empty types take the creator's default
};

struct TCreateTableOutcome {
  bool Created = false;
  std::string TableName;  // the text of the table-name box when the dialog closed
};

class TCreateTableDialog {
public:
  virtual ~TCreateTableDialog() = default;
  virtual TCreateTableOutcome ShowModal(const TCreateTableProposal& proposal) = 0;
};

}  // namespace pentra
