#include "values/PcrePattern.h"

#include <pcre2.h>

#include "app/Error.h"

namespace pentra {

namespace {

// Every pattern of this module has fewer groups than this; a pattern with more is refused
// when it is compiled.
constexpr uint32_t kMaxGroups = 31;

// Match data of the calling thread, reused by every match of that thread. The JIT code runs
// on the thread's own machine stack.
pcre2_match_data* ThreadMatchData() {
  struct Holder {
    pcre2_match_data* data = pcre2_match_data_create(kMaxGroups + 1, nullptr);
    ~Holder() { pcre2_match_data_free(data); }
  };
  thread_local Holder holder;
  return holder.data;
}

}  // namespace

std::string_view TPcreMatch::Group(int k) const {
  if (k < 1 || k > groupCount_) return {};
  size_t start = offsets_[2 * k];
  size_t end = offsets_[2 * k + 1];
  if (start == PCRE2_UNSET || end < start) return {};
  return subject_.substr(start, end - start);
}

TPcrePattern::TPcrePattern(std::string pattern) : text_(std::move(pattern)) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), 0, &errorCode,
                        &errorOffset, nullptr);
  if (!code_) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    throw Error("Invalid pattern \"" + text_ + "\" at " + std::to_string(errorOffset) + ": " +
                reinterpret_cast<const char*>(message));
  }
  uint32_t groups = 0;
  pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &groups);
  if (groups > kMaxGroups) {
    pcre2_code_free(code_);
    throw Error("Too many groups in pattern \"" + text_ + "\"");
  }
  captureCount_ = static_cast<int>(groups);
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // without JIT support the interpreter runs
}

TPcrePattern::~TPcrePattern() { pcre2_code_free(code_); }

TPcrePattern::TPcrePattern(TPcrePattern&& other) noexcept
    : text_(std::move(other.text_)), code_(other.code_), captureCount_(other.captureCount_) {
  other.code_ = nullptr;
}

int TPcrePattern::Run(std::string_view subject) const {
  const char* bytes = subject.data() ? subject.data() : "";
  return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(bytes), subject.size(), 0, 0,
                     ThreadMatchData(), nullptr);
}

bool TPcrePattern::Matches(std::string_view subject) const { return Run(subject) > 0; }

std::optional<TPcreMatch> TPcrePattern::Match(std::string_view subject) const {
  int rc = Run(subject);
  if (rc <= 0) return std::nullopt;
  return TPcreMatch(subject, pcre2_get_ovector_pointer(ThreadMatchData()), rc - 1);
}

}  // namespace pentra
