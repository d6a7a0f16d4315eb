#include "session/ItemMapOptions.h"

#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"

namespace pentra {

int TItemMapOptions::ItemCount() const { return sourceSet_->ItemCount(); }

void TNTo1ItemMapOptions::SelectItem(int index) {
  TDestOptions& dest = destSet_->DestOptions();
  dest.InItemSet = true;
  // The set starts: the first item that prepares takes the writer (and clears the flag), so
  // an item that fails before that leaves the writer to the next one.
  if (index == 0) dest.IsFirstItem = true;
  dest.IsLastItem = index == ItemCount() - 1;
  sourceSet_->ConfigItem(index);
}

}  // namespace pentra
