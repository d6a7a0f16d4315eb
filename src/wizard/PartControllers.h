#pragma once
// The roles of the controllers a wizard is built from, each with the steps the wizard asks
// of it. The base of each role does nothing, so a role whose page is not part of the
// program yet leaves its models as they were loaded; the "Null" classes are those bases by
// the names of the design.
#include <functional>
#include <string>

#include "session/SessionContext.h"
#include "wizard/DataConvertController.h"

namespace pentra {

class TConvertSession;
class TSourceOptions;
class TDestOptions;
class TSourceSetOptions;
class TResultViewer;

// The page controller of a source item type (the XML source page).
class TSourceController : public TDataConvertController {
public:
  // A file to configure the source from: the downloaded file of a URL, the first file of
  // a folder. The base points the source options at it.
  virtual void SetSourceFile(const std::string& path);
};

// The folder choice of an N To 1 source.
class TSourceSetChoiceController : public TDataConvertController {};

// The page controller of a destination item type (the set-table page).
class TDestController : public TDataConvertController {
public:
  // The source set of the session, which the destination may create its table from.
  virtual void SetSourceSet(TSourceSetOptions* sourceSet) {}
  // The source changed: select the table named like it.
  virtual void SourceChanged(TSourceSetOptions& sourceSet) {}
  // Whether "View" can show the result of a run, and showing it.
  virtual bool CanShowResult() const { return false; }
  virtual void ShowResult() {}
  // The windows that show a result; not owned, null when the program has none.
  void SetResultViewer(TResultViewer* viewer) { viewer_ = viewer; }
  TResultViewer* ResultViewer() const { return viewer_; }

private:
  TResultViewer* viewer_ = nullptr;
};

// Controllers of a source and a destination options record at once.
class TSourceDestController : public TDataConvertController {
public:
  void SetModels(TSourceOptions* source, TDestOptions* dest) {
    source_ = source;
    dest_ = dest;
  }
  TSourceOptions* SourceModel() const { return source_; }
  TDestOptions* DestModel() const { return dest_; }

private:
  TSourceOptions* source_ = nullptr;
  TDestOptions* dest_ = nullptr;
};

class TFieldMapController : public TSourceDestController {
public:
  // Rows refilled from the source and matched again.
  virtual void SourceChanged() {}
  // Rows and table fields refilled and matched again.
  virtual void DestChanged() {}
};
class TNullFieldMapController : public TFieldMapController {};

class TPreviewController : public TSourceDestController {
public:
  virtual void RefreshRows() {}
  virtual void RefreshTitles() {}
};
class TNullPreviewController : public TPreviewController {};

class TItemMapController : public TDataConvertController {
public:
  virtual void Refresh() {}
  virtual void EndOfRun() {}
};
class TNullItemMapController : public TItemMapController {};

// Runs the session of the wizard from its run page.
class TSessionExecuteController : public TDataConvertController {
public:
  using TFinished = std::function<void()>;
  void SetSession(TConvertSession* session) { session_ = session; }
  TConvertSession* Session() const { return session_; }
  // The program's side of the run: the logged-on database and the download limits.
  void SetContext(const TSessionContext& context) { context_ = context; }
  const TSessionContext& Context() const { return context_; }
  // Starts the run; finished is called on the window's thread when it has ended (at once
  // in the base, which runs nothing).
  virtual void Run(TFinished finished) { finished(); }
  virtual void Stop() {}
  virtual bool Running() const { return false; }

private:
  TConvertSession* session_ = nullptr;
  TSessionContext context_;
};

}  // namespace pentra
