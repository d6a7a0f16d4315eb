#pragma once
// The application's keeper of saved sessions' side products: the batch-file creator that
// turns a saved session into a batch file.
namespace pentra {

class TLogonBatchFileCreator;

class TSessionManager {
public:
  explicit TSessionManager(TLogonBatchFileCreator& batchFileCreator) : batchFileCreator_(batchFileCreator) {}

  TLogonBatchFileCreator& BatchFileCreator() const { return batchFileCreator_; }

private:
  TLogonBatchFileCreator& batchFileCreator_;  // not owned
};

}  // namespace pentra
