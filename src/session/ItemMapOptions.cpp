#include "session/ItemMapOptions.h"

#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"

namespace pentra {

int TItemMapOptions::ItemCount() const { return sourceSet_->ItemCount(); }

void TNTo1ItemMapOptions::SelectItem(int index) {
  sourceSet_->ConfigItem(index);
  TDestOptions& dest = destSet_->DestOptions();
  dest.InItemSet = true;
  dest.IsFirstItem = index == 0;
  dest.IsLastItem = index == ItemCount() - 1;
}

}  // namespace pentra
