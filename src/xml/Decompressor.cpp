/*
 * Picks the compression form from a file's first bytes and builds one decoder per form, each
 * wrapping zlib, zstd, liblzma or libbzip2 behind the same Step and Restart. Step hands the
 * library whatever input and output room the caller offers and reports how much of each it used,
 * whether the member ended, and the library's damage text. After a member ends, the caller must
 * call Restart before the next member's bytes reach Step. For None the factory returns null, so a
 * caller must check the form before asking for a decoder.
 */
#include "xml/Decompressor.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <climits>
#include <new>

namespace pentra {

namespace {

// A head shorter than the magic compares only its own bytes against a longer string, so it never
// matches.
bool StartsWith(std::string_view head, std::string_view magic) { return head.substr(0, magic.size()) == magic; }

// Chunks any library's count type can hold.
constexpr size_t kMaxPiece = UINT_MAX;
// zlib and libbzip2 count bytes in unsigned int. A request of 5 GiB is offered as UINT_MAX, and
// since used and made are measured against that piece, the rest is simply offered by the next
// Step.
unsigned Piece(size_t n) { return static_cast<unsigned>(n < kMaxPiece ? n : kMaxPiece); }

class TGzipDecompressor final : public TDecompressor {
public:
  TGzipDecompressor() {
    // 15 window bits plus 16: the gzip wrapper only, its header and CRC checked
    if (inflateInit2(&stream_, 15 + 16) != Z_OK) throw std::bad_alloc();
  }
  ~TGzipDecompressor() override { inflateEnd(&stream_); }

  TStep Step(const char* in, size_t inBytes, char* out, size_t outBytes) override {
    // The cast only fits zlib's field type; inflate reads the input and does not write it.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    stream_.avail_in = Piece(inBytes);
    stream_.next_out = reinterpret_cast<Bytef*>(out);
    stream_.avail_out = Piece(outBytes);
    const int result = inflate(&stream_, Z_NO_FLUSH);
    // Used and made are what the avail fields lost: offered 100 bytes with 30 left means 70 used.
    TStep step{Piece(inBytes) - stream_.avail_in, Piece(outBytes) - stream_.avail_out, result == Z_STREAM_END, {}};
    // Z_BUF_ERROR is not damage here: it means no progress was possible, which Unpack handles as
    // waiting for more input.
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR)
      step.damage = stream_.msg ? stream_.msg : "invalid data";
    return step;
  }

  // inflateReset keeps the allocated state and the gzip window setting, so the next member's
  // header is parsed anew.
  void Restart() override { inflateReset(&stream_); }

private:
  z_stream stream_{};
};

class TZstdDecompressor final : public TDecompressor {
public:
  TZstdDecompressor() : stream_(ZSTD_createDStream()) {
    if (!stream_) throw std::bad_alloc();
  }
  ~TZstdDecompressor() override { ZSTD_freeDStream(stream_); }

  TStep Step(const char* in, size_t inBytes, char* out, size_t outBytes) override {
    ZSTD_inBuffer input{in, inBytes, 0};
    ZSTD_outBuffer output{out, outBytes, 0};
    const size_t result = ZSTD_decompressStream(stream_, &output, &input);
    if (ZSTD_isError(result)) return {input.pos, output.pos, false, ZSTD_getErrorName(result)};
    // ZSTD_decompressStream returns 0 only when a frame is fully decoded and flushed, which is
    // what marks the member's end.
    return {input.pos, output.pos, result == 0, {}};
  }

  // Resetting only the session keeps the context's parameters for the next frame.
  void Restart() override { ZSTD_DCtx_reset(stream_, ZSTD_reset_session_only); }

private:
  ZSTD_DStream* stream_;
};

class TXzDecompressor final : public TDecompressor {
public:
  // The first Restart starts from LZMA_STREAM_INIT, so construction and later restarts share one
  // path.
  TXzDecompressor() { Restart(); }
  ~TXzDecompressor() override { lzma_end(&stream_); }

  TStep Step(const char* in, size_t inBytes, char* out, size_t outBytes) override {
    stream_.next_in = reinterpret_cast<const uint8_t*>(in);
    stream_.avail_in = inBytes;
    stream_.next_out = reinterpret_cast<uint8_t*>(out);
    stream_.avail_out = outBytes;
    const lzma_ret result = lzma_code(&stream_, LZMA_RUN);
    TStep step{inBytes - stream_.avail_in, outBytes - stream_.avail_out, result == LZMA_STREAM_END, {}};
    // As with gzip, LZMA_BUF_ERROR means no progress and is left to Unpack's zero-progress check.
    if (result != LZMA_OK && result != LZMA_STREAM_END && result != LZMA_BUF_ERROR) step.damage = Damage(result);
    return step;
  }

  void Restart() override {
    // No memory limit and no flags: without concatenation the decoder stops at the end of one xz
    // stream, and the next stream is found by StartNextMember.
    if (lzma_stream_decoder(&stream_, UINT64_MAX, 0) != LZMA_OK) throw std::bad_alloc();
  }

private:
  static const char* Damage(lzma_ret result) {
    switch (result) {
      case LZMA_FORMAT_ERROR: return "not in the xz format";
      case LZMA_OPTIONS_ERROR: return "unsupported compression options";
      case LZMA_MEM_ERROR: return "out of memory";
      default: return "compressed data is corrupt";
    }
  }

  lzma_stream stream_ = LZMA_STREAM_INIT;
};

// libbzip2 has no reset call, so Restart ends the stream and initialises it again.
class TBzip2Decompressor final : public TDecompressor {
public:
  TBzip2Decompressor() { Start(); }
  ~TBzip2Decompressor() override { BZ2_bzDecompressEnd(&stream_); }

  TStep Step(const char* in, size_t inBytes, char* out, size_t outBytes) override {
    stream_.next_in = const_cast<char*>(in);
    stream_.avail_in = Piece(inBytes);
    stream_.next_out = out;
    stream_.avail_out = Piece(outBytes);
    const int result = BZ2_bzDecompress(&stream_);
    TStep step{Piece(inBytes) - stream_.avail_in, Piece(outBytes) - stream_.avail_out, result == BZ_STREAM_END, {}};
    if (result != BZ_OK && result != BZ_STREAM_END)
      step.damage = result == BZ_DATA_ERROR_MAGIC ? "not in the bzip2 format" : "compressed data is corrupt";
    return step;
  }

  void Restart() override {
    BZ2_bzDecompressEnd(&stream_);
    Start();
  }

private:
  void Start() {
    // Zeroing first leaves the allocator fields null, which makes libbzip2 use its default
    // allocator.
    stream_ = {};
    if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) throw std::bad_alloc();
  }

  bz_stream stream_{};
};

}  // namespace

TCompression CompressionOf(std::string_view head) {
  if (StartsWith(head, "\x1F\x8B\x08")) return TCompression::Gzip;
  if (StartsWith(head, "\x28\xB5\x2F\xFD")) return TCompression::Zstd;
  // The explicit length of 6 keeps the trailing zero byte in the magic.
  if (StartsWith(head, std::string_view("\xFD" "7zXZ\0", 6))) return TCompression::Xz;
  // "BZh", the block size digit, then the magic of a first block or of the stream's end
  if (head.size() >= kCompressionMagicBytes && StartsWith(head, "BZh") && head[3] >= '1' && head[3] <= '9') {
    const std::string_view next = head.substr(4, 6);
    if (next == "\x31\x41\x59\x26\x53\x59" || next == "\x17\x72\x45\x38\x50\x90") return TCompression::Bzip2;
  }
  return TCompression::None;
}

const char* CompressionName(TCompression compression) {
  switch (compression) {
    case TCompression::Gzip: return "gzip";
    case TCompression::Zstd: return "zstd";
    case TCompression::Xz: return "xz";
    case TCompression::Bzip2: return "bzip2";
    case TCompression::None: break;
  }
  return "plain";
}

// None gives null, so Step must only be called when the form is a compressed one.
std::unique_ptr<TDecompressor> TDecompressor::For(TCompression compression) {
  switch (compression) {
    case TCompression::Gzip: return std::make_unique<TGzipDecompressor>();
    case TCompression::Zstd: return std::make_unique<TZstdDecompressor>();
    case TCompression::Xz: return std::make_unique<TXzDecompressor>();
    case TCompression::Bzip2: return std::make_unique<TBzip2Decompressor>();
    case TCompression::None: break;
  }
  return nullptr;
}

}  // namespace pentra
