#pragma once
// One PCRE pattern, compiled (and JIT-compiled) once; matching is thread-safe and allocates
// nothing per call.
#include <optional>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace pentra {

// The capture groups of one successful match. The texts point into the subject; the object is
// valid until the next match on the same thread.
class TPcreMatch {
public:
  TPcreMatch(std::string_view subject, const size_t* offsets, int groupCount)
      : subject_(subject), offsets_(offsets), groupCount_(groupCount) {}
  // The highest-numbered group that took part in the match.
  int GroupCount() const { return groupCount_; }
  // Group k (1-based); empty when it did not take part.
  std::string_view Group(int k) const;

private:
  std::string_view subject_;
  const size_t* offsets_;
  int groupCount_;
};

class TPcrePattern {
public:
  // Throws Error naming the pattern when it does not compile.
  explicit TPcrePattern(std::string pattern);
  ~TPcrePattern();
  TPcrePattern(TPcrePattern&& other) noexcept;
  TPcrePattern& operator=(TPcrePattern&&) = delete;
  TPcrePattern(const TPcrePattern&) = delete;

  const std::string& Text() const { return text_; }
  int CaptureCount() const { return captureCount_; }

  bool Matches(std::string_view subject) const;
  // The groups of the first match, or nothing when the pattern does not match.
  std::optional<TPcreMatch> Match(std::string_view subject) const;

private:
  int Run(std::string_view subject) const;

  std::string text_;
  pcre2_real_code_8* code_ = nullptr;
  int captureCount_ = 0;
};

}  // namespace pentra
