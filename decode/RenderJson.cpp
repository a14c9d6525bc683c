/*
 * Turns decoded frames into one JSON document. frameJson gives every frame the common fields
 * (kind, offset, length, completeness, flags and rule-break identifiers), then adds fields for its
 * kind. renderJson wraps the list with the stream's overall verdict and any expectation result.
 */
#include "decode/RenderJson.h"

#include <nlohmann/json.hpp>

namespace vorn::decode {

namespace {

using Json = nlohmann::ordered_json;

// Absent optionals become JSON null, so a field the header never reached is still present but
// empty.
template <typename T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

void addChecksum(Json& json, const Frame& frame) {
  json["announced"] = orNull(frame.announced);
  json["found"] = frame.found;
  json["crc"] = {{"expected", orNull(frame.crcExpected)},
                 {"found", orNull(frame.crcFound)},
                 {"right", frame.crcFound.has_value() && frame.crcFound == frame.crcExpected}};
  json["trailer"] = {{"found", frame.trailerFound},
                     {"right", frame.trailerFound == kTrailerLength}};
}

void addSlot(Json& json, const Frame& frame) {
  json["slot"] = frame.slot != 0 ? Json(std::string(1, frame.slot)) : Json(nullptr);
  // readNameAndSize sets the name just before the announced size, so a frame without an announced
  // size reports its name as null.
  json["name"] = frame.announced ? Json(frame.name) : Json(nullptr);
  json["announced"] = orNull(frame.announced);
  json["found"] = frame.found;
}

Json breakList(const Frame& frame) {
  Json names = Json::array();
  for (const RuleBreak rule : frame.breaks) names.push_back(ruleName(rule));
  return names;
}

Json frameJson(const Frame& frame) {
  Json json = {{"kind", kindName(frame.kind)}, {"offset", frame.offset},
               {"length", frame.length},       {"complete", isRight(frame)},
               {"truncated", frame.truncated}, {"malformed", frame.malformed},
               {"breaks", breakList(frame)}};
  // Only these kinds carry extra fields; CR runs, raw data and unplaced bytes have only the common
  // ones.
  switch (frame.kind) {
    case FrameKind::Firmware:
    case FrameKind::DlFirmware:
      addChecksum(json, frame);
      break;
    case FrameKind::Font:
    case FrameKind::CodeTable:
      addSlot(json, frame);
      break;
    case FrameKind::Command:
      json["name"] = frame.name;
      if (!frame.argument.empty()) json["argument"] = frame.argument;
      break;
    case FrameKind::TextLine:
      json["text"] = frame.name;
      break;
    default:
      break;
  }
  return json;
}

}  // namespace

std::string renderJson(const std::vector<Frame>& frames,
                       const std::optional<ExpectVerdict>& verdict) {
  Json frameList = Json::array();
  for (const Frame& frame : frames) frameList.push_back(frameJson(frame));
  // The top-level complete is allComplete over all frames, so an empty list reports true.
  Json document = {{"frames", std::move(frameList)}, {"complete", allComplete(frames)}};
  // matches is an empty mismatch text, the same test RunDecode uses for its exit code.
  if (verdict) {
    document["expected"] = {{"kind", verdict->kind},
                            {"file", verdict->file},
                            {"matches", verdict->mismatch.empty()},
                            {"mismatch", verdict->mismatch}};
  }
  // Names come off the wire and need not be UTF-8.
  return document.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace vorn::decode
