/*
 * Checks and sends the printer commands named on the command line, and sends an installed TrueType
 * font by its name. commandWordsProblem validates the words that sendCommandWords later dispatches
 * on, so sendCommandWords takes them as checked: for channel it reads words[1] with no size check.
 * The sets kSingleWords and kChannels serve both the check and the did-you-mean hint.
 */
#include "cli/CommandNames.h"

#include <set>

#include "cli/ClosestWord.h"
#include "cli/InstalledFonts.h"
#include "download/PrinterCommands.h"
#include "download/TrueTypeFontDownload.h"
#include "platform/TextCase.h"

namespace vorn::cli {
namespace {

using download::Outcome;
// Commands that take no value; channel and send are handled apart because they take values.
const std::set<std::string> kSingleWords = {"init", "cutter", "change-mode", "read-start",
                                            "read-stop"};
// The only values channel accepts, matched as whole strings, so "00" is refused.
const std::set<std::string> kChannels = {"0", "25", "49"};

Outcome sendListedFont(const download::OperatorWindow& window, const std::string& slot,
                       const platform::InstalledFont& font) {
  return download::downloadTrueTypeFont(window, slot, {font.name, font.file, font.path});
}

// The command's name is wrong: the nearest one, or all of them.
std::string unknownWordText(const std::string& name) {
  // The candidates for the hint are the single words plus channel and send; "initt", one added
  // letter away from "init", would get "did you mean 'init'?".
  std::vector<std::string> names(kSingleWords.begin(), kSingleWords.end());
  names.insert(names.end(), {"channel", "send"});
  if (const auto meant = closestWord(name, names))
    return "unknown command word '" + name + "'; did you mean '" + *meant + "'?";
  return "unknown command word '" + name + "' (" + commandUsage() + ")";
}

// The channel's value is the word to blame, unless it is missing.
std::optional<std::string> channelProblem(const std::vector<std::string>& words) {
  // "channel" alone, with no number after it.
  if (words.size() == 1) return std::string("channel needs its number: 0, 25 or 49");
  if (!kChannels.count(words[1]))
    return "'" + words[1] + "' is not a channel: the channels are 0, 25 and 49";
  if (words.size() > 2) return "channel takes one number, but '" + words[2] + "' follows it";
  return std::nullopt;
}

}  // namespace

std::string commandUsage() {
  return "init | cutter | change-mode | channel 0|25|49 | read-start | read-stop | send LINE...";
}

std::optional<std::string> commandWordsProblem(const std::vector<std::string>& words) {
  if (words.empty()) return "no command given: " + commandUsage();
  const std::string& name = words.front();
  if (name == "channel") return channelProblem(words);
  // send takes any number of lines, but at least one.
  if (name == "send")
    return words.size() >= 2 ? std::nullopt
                             : std::optional<std::string>("send needs at least one LINE to send");
  if (!kSingleWords.count(name)) return unknownWordText(name);
  if (words.size() == 1) return std::nullopt;
  // For example "init 5" gives "init takes no value, but '5' follows it".
  return name + " takes no value, but '" + words[1] + "' follows it";
}

Outcome sendCommandWords(const download::OperatorWindow& window,
                         const std::vector<std::string>& words) {
  const std::string& name = words.front();
  if (name == "init") return download::InitializePrinter(window);
  if (name == "cutter") return download::InitializeCutter(window);
  if (name == "change-mode") return download::ChangeMode(window);
  // words[1] exists here because commandWordsProblem rejected a channel with no number.
  if (name == "channel") return download::SendChannelSequence(window, words[1]);
  if (name == "send")
    return download::SendLines(window, std::vector<std::string>(words.begin() + 1, words.end()));
  // read-start and read-stop both toggle reading, and the starting state picks the direction:
  // read-start from Idle, read-stop from Reading. ToggleRead reports through the pointer, so the
  // outcome stays Completed unless it writes one.
  Outcome outcome = Outcome::Completed;
  const auto from = name == "read-start" ? download::ReadState::Idle : download::ReadState::Reading;
  download::ToggleRead(window, from, {}, &outcome);
  return outcome;
}

Outcome sendInstalledFont(const download::OperatorWindow& window, const std::string& name,
                          const std::string& slot) {
  const FontList list = installedFonts(window.platform);
  // Named, so that `found` still points into it after the loop.
  const std::vector<platform::InstalledFont> listed =
      list.fonts.value_or(std::vector<platform::InstalledFont>{});
  const platform::InstalledFont* found = nullptr;
  // An exact match is sent at once; the first match that ignores case is only kept as a fallback.
  // With "arial" before "Arial" and the name "Arial", "arial" is recorded, but "Arial" is still
  // sent.
  for (const auto& font : listed) {
    if (font.name == name) return sendListedFont(window, slot, font);
    if (!found && platform::equalsIgnoringCase(font.name, name)) found = &font;
  }
  if (found) return sendListedFont(window, slot, *found);
  // The second text is "see vorn fonts" when the list was read, else the reason it could not be
  // read.
  window.messages.showFailure("No installed TrueType font is named \"" + name + "\"",
                              list.fonts ? "see vorn fonts" : list.whyNot);
  return Outcome::Refused;
}

}  // namespace vorn::cli
