#include "xmlsource/XmlRecordStream.h"

#include <algorithm>
#include <vector>

#include "app/TextUtils.h"
#include "xml/XmlParser.h"
#include "xml/XmlStore.h"
#include "xml/XmlText.h"
#include "xml/XmlTokenizer.h"
#include "xmlsource/XmlFileText.h"

namespace pentra {

// The builder the tokenizer drives: it follows the chain of container elements, hands the
// tokens of each record to the document's node builder and ignores everything else.
class TXmlRecordStream::TFilter {
public:
  TFilter(const std::string& file, const TRecordPath& path, TXmlDocument& document, const TXmlStreamSizes& sizes,
          const TXmlDocument::TDebugMessageHandler& handler)
      : document_(document),
        strings_(document.StringTable()),
        handler_(handler),
        textMessenger_(document, handler_, textProblems_),
        messenger_(document, handler_, parseProblems_),
        text_(file, textMessenger_, sizes),
        builder_(document.Store(), strings_, messenger_),
        tokenizer_(*this, messenger_, text_.Begin(), text_.End(), &text_) {
    for (size_t i = 0; i < path.ContainerSteps(); ++i) steps_.push_back(strings_.Add(FoldCase(path.steps[i])));
    recordName_ = strings_.Add(FoldCase(path.recordName));
    recordNameText_ = path.recordName;
    Drop();
    released_ = text_.Begin();
  }

  // The records built go with the text they were read from.
  ~TFilter() { Drop(); }

  bool DecodesInParts() const { return text_.DecodesInParts(); }
  void StopWhen(const std::atomic<bool>& flag) { stop_ = &flag; }
  bool HasRoot() const { return rootSeen_; }
  size_t StepsFound() const { return stepsFound_; }
  const std::vector<std::string>& OtherPrefixNames() const { return otherPrefixNames_; }

  // As a document records them: the decoding's problems come before the parse's.
  TXmlProblems Problems() const {
    TXmlProblems problems = textProblems_;
    for (const TXmlMessage& problem : parseProblems_.first)
      if (problems.first.size() < TXmlProblems::kKept) problems.first.push_back(problem);
    problems.count += parseProblems_.count;
    if (problems.failure.empty()) problems.failure = parseProblems_.failure;
    return problems;
  }

  TXmlElement Next() {
    Drop();
    build_ = true;
    while (!TextEnded() && !(chainEnded_ && state_ == TRecord::None)) {
      Step();
      if (state_ == TRecord::Done) {
        state_ = TRecord::None;
        return LastRecord();
      }
    }
    return {};
  }

  size_t SkipToEnd() {
    Drop();
    build_ = false;
    const size_t before = records_;
    while (!TextEnded()) Step();
    // a parse that ended early leaves text the document decodes all the same
    if (textEnded_) text_.DecodeRest();
    return records_ - before;
  }

  // ---- the builder the tokenizer drives -------------------------------------------------

  void Container(TXmlNodeKind kind, std::string_view name) {
    lastName_ = name;
    if (InRecord()) {
      last_ = TLast::InRecord;
      if (build_) builder_.Container(kind, name);
      return;
    }
    last_ = TLast::Skipped;
    if (kind != TXmlNodeKind::Element) return;
    const size_t depth = depth_ + 1;
    if (depth == 1) {
      if (rootSeen_) return;
      rootSeen_ = true;
      last_ = TLast::Chain;
      return;
    }
    // a child of the deepest chain element open
    if (chainEnded_ || depth_ != entered_) return;
    const TXmlStringId folded = strings_.FoldedId(Intern(name));
    if (entered_ <= steps_.size()) {
      if (folded != steps_[entered_ - 1]) return;
      stepsFound_ = std::max(stepsFound_, entered_);
      last_ = TLast::Chain;
      return;
    }
    if (folded != recordName_) {
      NoteOtherPrefix(folded, name);
      return;
    }
    ++records_;
    last_ = TLast::Record;
    state_ = TRecord::Started;
    recordDepth_ = depth;
    if (!build_) return;
    recordText_ = name.data() - 1;  // its "<"
    if (!keptText_) keptText_ = recordText_;
    builder_.SetTextBase(recordText_, static_cast<uint32_t>(recordText_ - keptText_));
    builder_.Container(kind, name);
  }

  void Attribute(std::string_view name, const char* begin, const char* end, char quote) {
    if ((last_ == TLast::Record || last_ == TLast::InRecord) && build_) builder_.Attribute(name, begin, end, quote);
  }

  void Open() {
    ++depth_;
    if (last_ == TLast::Record) state_ = TRecord::Open;
    if (last_ == TLast::Chain) ++entered_;  // the chain goes on inside it
    if (Built()) {
      builder_.Open();
    } else {
      if (openNames_.size() < depth_) openNames_.resize(depth_);
      openNames_[depth_ - 1].assign(lastName_);
    }
  }

  void Close() {
    if (Built()) builder_.Close();
    if (state_ == TRecord::Open && depth_ == recordDepth_) state_ = TRecord::Done;
    // the deepest chain element ends: a later sibling of its name is entered again
    if (state_ != TRecord::Open && depth_ == entered_) {
      --entered_;
      if (entered_ == 0) chainEnded_ = true;  // the root
    }
    --depth_;
  }

  void Text(TXmlNodeKind kind, const char* begin, const char* end) {
    if (build_ && InRecord()) builder_.Text(kind, begin, end);
  }

  // A record being built keeps its text, and so do records held.
  bool KeepsText() const { return Built() || keptText_; }
  size_t Depth() const { return depth_; }
  std::string_view OpenName() {
    return Built() ? builder_.OpenName() : XmlName(openNames_[depth_ - 1], scratch_);
  }

private:
  enum class TLast { Skipped, Chain, Record, InRecord };  // what the last container was
  enum class TRecord { None, Started, Open, Done };
  static constexpr ptrdiff_t kReleaseBytes = ptrdiff_t(1) << 20;

  bool TextEnded() const { return textEnded_ || (stop_ && stop_->load(std::memory_order_relaxed)); }

  // Inside the open record: its content goes to the builder.
  bool InRecord() const { return state_ == TRecord::Open; }
  // The innermost open container is one the builder holds.
  bool Built() const { return build_ && state_ == TRecord::Open; }

  TXmlStringId Intern(std::string_view name) { return strings_.Add(XmlName(name, scratch_)); }

  void NoteOtherPrefix(TXmlStringId folded, std::string_view written) {
    if (folded == checkedName_) return;
    const std::string name(XmlName(written, scratch_));
    if (!IsRecordNameUnderOtherPrefix(name, recordNameText_)) {
      checkedName_ = folded;
      return;
    }
    for (const std::string& known : otherPrefixNames_)
      if (SameText(known, name)) return;
    otherPrefixNames_.push_back(name);
  }

  void Step() {
    textEnded_ = !tokenizer_.Step();
    // a record without content, or one the text cut off, is complete
    if (state_ == TRecord::Started || (state_ == TRecord::Open && textEnded_)) state_ = TRecord::Done;
    if (state_ == TRecord::Done) {
      if (build_)  // the records' text stays in the buffer for as long as they are held
        document_.Store().borrowed = std::string_view(keptText_, tokenizer_.Current() - keptText_);
      else
        state_ = TRecord::None;
    }
    // the text before the records held, or before the scan, is read no more
    const char* needed = keptText_ ? keptText_ : tokenizer_.Current();
    if (needed - released_ >= kReleaseBytes) {
      tokenizer_.ForgetBefore(needed);
      text_.GiveUp(needed);
      released_ = needed;
    }
  }

  void Drop() {
    builder_.Reset();
    document_.Store().borrowed = {};
    keptText_ = nullptr;
  }

  TXmlElement LastRecord() const {
    TXmlElement last;
    for (TXmlNode n = document_.FirstNode(); n; n = n.NextSibling())
      if (TXmlElement e = AsElement(n)) last = e;
    return last;
  }

  TXmlDocument& document_;
  TXmlStringTable& strings_;
  const TXmlDocument::TDebugMessageHandler handler_;
  TXmlProblems textProblems_;   // of the decoding
  TXmlProblems parseProblems_;  // of the tokenizer
  const TXmlMessenger textMessenger_;
  const TXmlMessenger messenger_;
  TXmlFileText text_;
  TXmlParser builder_;
  TXmlTokenizer<TFilter> tokenizer_;
  std::vector<TXmlStringId> steps_;  // folded names of the container chain below the root
  TXmlStringId recordName_ = 0;      // folded

  bool build_ = true;
  bool textEnded_ = false;
  const std::atomic<bool>* stop_ = nullptr;
  const char* released_ = nullptr;  // the text before it has been released
  std::string scratch_;
  size_t depth_ = 0;
  std::vector<std::string> openNames_;  // as written, of the open containers the builder does not hold
  std::string_view lastName_;           // of the last container, as written
  TLast last_ = TLast::Skipped;
  bool rootSeen_ = false;
  size_t entered_ = 0;  // chain elements open, the root first; the deepest is at this depth
  size_t stepsFound_ = 0;  // the most steps of the chain open at once
  bool chainEnded_ = false;
  std::string recordNameText_;
  TXmlStringId checkedName_ = 0;  // the folded name last found to be no other prefix's
  std::vector<std::string> otherPrefixNames_;
  TRecord state_ = TRecord::None;
  size_t recordDepth_ = 0;
  const char* recordText_ = nullptr;  // where the text of the record being built starts
  const char* keptText_ = nullptr;    // where the text of the records held starts
  size_t records_ = 0;
};

TXmlRecordStream::TXmlRecordStream(const std::string& file, const TRecordPath& path, TXmlDocument& document,
                                   const TXmlStreamSizes& sizes,
                                   const TXmlDocument::TDebugMessageHandler& handler)
    : filter_(std::make_unique<TFilter>(file, path, document, sizes, handler)) {}

TXmlRecordStream::~TXmlRecordStream() = default;

bool TXmlRecordStream::DecodesInParts() const { return filter_->DecodesInParts(); }
void TXmlRecordStream::StopWhen(const std::atomic<bool>& flag) { filter_->StopWhen(flag); }
TXmlElement TXmlRecordStream::Next() { return filter_->Next(); }
size_t TXmlRecordStream::SkipToEnd() { return filter_->SkipToEnd(); }
bool TXmlRecordStream::HasRoot() const { return filter_->HasRoot(); }
size_t TXmlRecordStream::StepsFound() const { return filter_->StepsFound(); }
std::vector<std::string> TXmlRecordStream::OtherPrefixNames() const { return filter_->OtherPrefixNames(); }
TXmlProblems TXmlRecordStream::Problems() const { return filter_->Problems(); }

}  // namespace pentra
