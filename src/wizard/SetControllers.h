#pragma once
// The controllers of the two sides of a session: the source set (one source, or a folder
// choice with the source of its first file) and the destination set. Each holds the page
// controller of its item type, made by the class registered for it; a side whose page is
// not part of the program yet has none.
#include <memory>
#include <string>

#include "wizard/PartControllers.h"

namespace pentra {

class TWizardObjectFactory;
class TSourceSetOptions;

class TSourceSetController : public TDataConvertController {
public:
  // The page controller of the source; null when none is registered.
  TSourceController* SourceController() const { return source_.get(); }
  // Hands a file to the source controller (the downloaded file of a URL source).
  void SetSourceFile(const std::string& path);

protected:
  void SetSourceController(std::unique_ptr<TSourceController> source);
  TSourceSetOptions& SourceSet();

private:
  std::unique_ptr<TSourceController> source_;
};

class T1ItemSourceSetController : public TSourceSetController {
public:
  T1ItemSourceSetController(const TWizardObjectFactory& factory, const std::string& itemType);
  void SetModel(TDataConvertModel* model) override;
  void InitUIForSubControllers() override;
};

class TNItemSourceSetController : public TSourceSetController {
public:
  // The source controller for the first file exists for file item types only.
  TNItemSourceSetController(const TWizardObjectFactory& factory, const std::string& itemType, const std::string& setType);
  void SetModel(TDataConvertModel* model) override;
  // The package is a TNItemSourceSetUIPackage.
  void InitUIForSubControllers() override;

  TSourceSetChoiceController* ChoiceController() const { return choice_.get(); }
  const std::string& SetType() const { return setType_; }

private:
  // The folder choice changed: its first file goes to the source controller.
  void ChoiceChanged();

  std::unique_ptr<TSourceSetChoiceController> choice_;
  std::string setType_;
};

class TDestSetController : public TDataConvertController {
public:
  TDestController* DestController() const { return dest_.get(); }
  void SetSourceSet(TSourceSetOptions* sourceSet);
  // Selects the table named like the source.
  void SourceChanged();
  bool CanShowResult() const { return dest_ && dest_->CanShowResult(); }
  void ShowResult();

protected:
  void SetDestController(std::unique_ptr<TDestController> dest);

private:
  std::unique_ptr<TDestController> dest_;
  TSourceSetOptions* sourceSet_ = nullptr;
};

class T1ItemDestSetController : public TDestSetController {
public:
  T1ItemDestSetController(const TWizardObjectFactory& factory, const std::string& destType);
  void SetModel(TDataConvertModel* model) override;
  void InitUIForSubControllers() override;
};

}  // namespace pentra
