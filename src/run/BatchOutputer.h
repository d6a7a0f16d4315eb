#pragma once
// The per-item table of an N To 1 run: one line per source with its state and rows.
#include <string>
#include <string_view>

namespace pentra {

class TBatchOutputer {
public:
  virtual ~TBatchOutputer() = default;

  virtual void SetSourceName(std::string_view name) = 0;
  // "Success", "Partly" or "Failed".
  virtual void SetState(std::string_view state) = 0;
  virtual void SetRows(int rows) = 0;
  virtual void SetDestName(std::string_view name) = 0;
  virtual void Start() = 0;
  virtual void SetCount(int items) = 0;
  virtual void Finish(long long totalRows) = 0;
  virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace pentra
