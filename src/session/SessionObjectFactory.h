#pragma once
// Makes every object that depends on the kind of a session, so that the engine and the
// wizard never name a concrete source or destination type. Holds the session file
// extensions, the session kinds and the classes registered per item type and role.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/RttiUtil.h"
#include "session/ConvertTypeOptions.h"
#include "session/SessionContext.h"
#include "session/SessionFileSetting.h"

namespace pentra {

class TConvertSession;
class TSourceSetOptions;
class TDestSetOptions;
class TItemMapOptions;
class TRegistryStore;

enum class TSessionKind { OneToOne, NToOne, NToN };

// Registers the options models that sessions create by name (idempotent). Every factory
// runs it; the program entry runs it with the other modules' registrations.
void RegisterSessionClasses();

class TSessionObjectFactory {
public:
  virtual ~TSessionObjectFactory() = default;
  // The extension, dot included, is registered exactly (case-sensitive).
  virtual bool IsSessionFile(const std::string& fileName) const = 0;
  virtual std::unique_ptr<TConvertSession> LoadSessionFromFile(const std::string& fileName) const = 0;
};

class TConvertSessionObjectFactory : public TSessionObjectFactory {
public:
  // store: the user's settings store, where the recent-session lists live.
  explicit TConvertSessionObjectFactory(std::unique_ptr<TRegistryStore> store);
  ~TConvertSessionObjectFactory() override;

  bool IsSessionFile(const std::string& fileName) const override;
  // The type from the file's section, else from its extension; then a new session of
  // that type loads the file.
  std::unique_ptr<TConvertSession> LoadSessionFromFile(const std::string& fileName) const override;

  // The type key of an extension with its dot, ignoring case; empty when unknown.
  std::string TypeKeyOfExtension(const std::string& extension) const;
  // The session kind of a type key; a kind without list, filter and section when unknown.
  TSessionFileSetting SessionFileSetting(const std::string& typeKey) const;

  // The registered class name for an item type and role ("XmlSourceOptions").
  std::string GetSourceTypeClass(const std::string& itemType, const std::string& role) const;
  std::string GetDestTypeClass(const std::string& itemType, const std::string& role) const;
  template <typename T>
  std::unique_ptr<T> NewSourceTypeObject(const std::string& itemType, const std::string& role) const {
    return WithContext(CreateByName<T>(GetSourceTypeClass(itemType, role)));
  }
  template <typename T>
  std::unique_ptr<T> NewDestTypeObject(const std::string& itemType, const std::string& role) const {
    return WithContext(CreateByName<T>(GetDestTypeClass(itemType, role)));
  }

  // What the models this factory makes from now on take from the program.
  const TSessionContext& Context() const { return context_; }
  void SetContext(const TSessionContext& context) { context_ = context; }
  void SetDestDBFactory(TDBObjectFactory* factory) { context_.destDBFactory = factory; }

  // The kind by the type predicates; an invalid type raises
  // "TConvertSessionObjectFactory." + operation + " Error ConvertTypeOptions: " + its text.
  // The wizard's type-dependent constructors decide through it as well.
  static TSessionKind KindOf(const TConvertTypeOptions& type, const std::string& operation);

  std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions& type) const;
  std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions& type) const;
  std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions& type) const;
  // A session of these type options with the kind registered for its type key.
  std::unique_ptr<TConvertSession> NewSession(const TConvertTypeOptions& type) const;

  // Item types whose source is a file ("Txt", "Csv", "Tsv", "Ini", "Excel", "Xml", "Json", "Rdf").
  static bool IsFileItemType(const std::string& itemType);

  TRegistryStore& RegistryStore() const { return *store_; }

protected:
  // Fills the registries, in this order; each step may be overridden.
  void Initialize();
  virtual void RegisterExtensions();
  virtual void RegisterSessionKinds();
  virtual void RegisterClasses();

  void RegisterSourceClass(const std::string& itemType, const std::string& role, const std::string& className);
  void RegisterDestClass(const std::string& itemType, const std::string& role, const std::string& className);

  std::map<std::string, std::string> extensions_;  // ".xif" -> "XmlToTable"
  std::map<std::string, TSessionFileSetting> sessionKinds_;

private:
  // role -> (item type, lowered -> class name)
  using TClassRegistry = std::map<std::string, std::map<std::string, std::string>>;

  template <typename T>
  static std::unique_ptr<T> CreateByName(const std::string& className) {
    return TRttiUtil::CreateAs<T>(TRttiUtil::UnitQualifiedName("T" + className));
  }
  template <typename T>
  std::unique_ptr<T> WithContext(std::unique_ptr<T> model) const {
    if (model) model->UseContext(context_);
    return model;
  }

  TClassRegistry sourceClasses_;
  TClassRegistry destClasses_;
  std::unique_ptr<TRegistryStore> store_;
  TSessionContext context_;
};

// The factory of this program: XML sources into SQLite tables.
class TQuandorSessionObjectFactory : public TConvertSessionObjectFactory {
public:
  explicit TQuandorSessionObjectFactory(std::unique_ptr<TRegistryStore> store);
};

}  // namespace pentra
