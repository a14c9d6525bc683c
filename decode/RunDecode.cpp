/*
 * Drives vorn inspect. runDecode reads the capture within the size limit, then inspect decodes it
 * or takes it whole as raw data. It then reads and compares the expected file if one is given,
 * renders text or JSON, and maps the outcome to the exit code. A read failure of the capture or of
 * the expected file returns before anything is written to out.
 */
#include "decode/RunDecode.h"

#include <iostream>
#include <vector>

#include "common/FileReasons.h"
#include "decode/BoundedRead.h"
#include "decode/CaptureFile.h"
#include "decode/RenderJson.h"
#include "decode/RenderText.h"
#include "decode/StreamDecoder.h"

namespace vorn::decode {

namespace {

void unreadable(std::ostream& err, const std::string& name, const CaptureRead& read) {
  err << "vorn inspect: "
      << (read.opened ? common::cannotReadFileText(name) : common::cannotOpenFileText(name)) << " ("
      << read.failure << ")\n";
}

std::string kindWord(const Expectation& expect) {
  // In the expectation line a raw download is named binary and a code table is named table; other
  // kinds use kindName.
  const std::string_view kind = expect.kind == FrameKind::RawData     ? "binary"
                                : expect.kind == FrameKind::CodeTable ? "table"
                                                                      : kindName(expect.kind);
  return std::string(kind);
}

std::string expectLine(const ExpectVerdict& verdict) {
  const std::string head = "expected " + verdict.kind + ' ' + verdict.file + ": ";
  if (verdict.mismatch.empty()) return head + "yes, exactly what the printer should receive\n";
  return head + "no, " + verdict.mismatch + '\n';
}

int inspect(const CaptureRead& capture, const std::string& name, const InspectOptions& options,
            std::ostream& out, std::ostream& err) {
  if (!capture.failure.empty()) {
    unreadable(err, name, capture);
    return kDecodeUnreadable;
  }
  const auto bytes = capture.bytes.bytes();
  // Expecting a raw download forces raw handling even without the raw option, so the comparison
  // sees the single RawData frame.
  const bool raw = options.raw || (options.expect && options.expect->kind == FrameKind::RawData);
  const auto frames = raw ? rawDownload(bytes.size()) : decodeStream(bytes);

  std::optional<ExpectVerdict> verdict;
  if (options.expect) {
    const CaptureRead file = readCaptureFile(options.expect->file, options.limits);
    if (!file.failure.empty()) {
      unreadable(err, options.expect->file, file);
      return kDecodeUnreadable;
    }
    verdict =
        ExpectVerdict{kindWord(*options.expect), options.expect->file,
                      expectationMismatch(frames, bytes, options.expect->kind, file.bytes.bytes())};
  }
  if (options.json) {
    out << renderJson(frames, verdict);
  } else {
    out << renderText(frames) << (verdict ? expectLine(*verdict) : "");
  }
  // With an expectation, the exit code follows only the comparison and not the frames'
  // completeness; e.g. a complete capture that differs from the file returns 1.
  const bool right = verdict ? verdict->mismatch.empty() : allComplete(frames);
  return right ? kDecodeComplete : kDecodeIncomplete;
}

}  // namespace

int runDecode(std::istream& in, const std::string& name, const InspectOptions& options,
              std::ostream& out, std::ostream& err) {
  return inspect(readBounded(in, options.limits.maxSize), name, options, out, err);
}

int runDecode(const std::string& path, const InspectOptions& options, std::ostream& out,
              std::ostream& err) {
  if (path == "-") return runDecode(std::cin, "standard input", options, out, err);
  return inspect(readCaptureFile(path, options.limits), path, options, out, err);
}

}  // namespace vorn::decode
