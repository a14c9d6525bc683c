/*
 * Checks raw command-line words against a CLI11 app before parsing. The first word that does not
 * begin with '-' is taken as the command, and the words before it are checked as the program's own
 * long options. The check recurses into a command that has commands of its own. For any other
 * command, its long options up to "--" are checked, and dashedFileHint has the last word.
 * Suggestions come from closestWord over the known names.
 */
#include "cli/UnknownWords.h"

#include <algorithm>

#include "cli/ClosestWord.h"
#include "cli/DashedFileHint.h"

namespace vorn::cli {
namespace {

using Words = std::vector<std::string>;

bool isLongOption(const std::string& word) {
  // At least one character must follow the two dashes, so a bare "--" does not count as an option.
  return word.size() > 2 && word.compare(0, 2, "--") == 0;
}

// "--port=LPT1" names the option --port.
std::string optionName(const std::string& word) {
  return word.substr(0, word.find('='));
}

std::string joined(const Words& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

Words commandNames(const CLI::App& app) {
  Words names;
  // Nameless subcommands are CLI11 option groups, not commands, so they are skipped.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    if (!command->get_name().empty()) names.push_back(command->get_name());
  return names;
}

// The long names of a command's options, those of its option groups among them, without dashes.
Words longOptionNames(const CLI::App& command) {
  Words names;
  const auto add = [&names](const CLI::App& owner) {
    for (const CLI::Option* option : owner.get_options())
      for (const std::string& name : option->get_lnames()) names.push_back(name);
  };
  add(command);
  // Option groups show up as nameless subcommands; their options count as the command's own, so a
  // typo of a grouped option such as --port still gets a suggestion.
  for (const CLI::App* group : command.get_subcommands([](const CLI::App*) { return true; }))
    if (group->get_name().empty()) add(*group);
  return names;
}

const CLI::App* commandNamed(const CLI::App& app, const std::string& name) {
  const auto named =
      app.get_subcommands([&name](const CLI::App* c) { return c->get_name() == name; });
  return named.empty() ? nullptr : named.front();
}

std::string unknownCommand(const std::string& word, const Words& names) {
  if (const auto meant = closestWord(word, names))
    return "unknown command '" + word + "'; did you mean '" + *meant + "'?";
  return "unknown command '" + word + "'; the commands are " + joined(names);
}

// "vorn firmware", or "vorn" for the program's own options.
std::string commandLine(const CLI::App& command) {
  const CLI::App* parent = command.get_parent();
  return parent == nullptr ? command.get_name() : commandLine(*parent) + " " + command.get_name();
}

std::string unknownOption(const std::string& word, const CLI::App& command) {
  // The top-level app gets no " of NAME" part.
  const std::string where = command.get_parent() == nullptr ? "" : " of " + command.get_name();
  if (const auto meant = closestWord(word.substr(2), longOptionNames(command)))
    return "unknown option '" + word + "'" + where + "; did you mean '--" + *meant + "'?";
  return "unknown option '" + word + "'" + where + "; see " + commandLine(command) + " --help";
}

// The first long option before any "--" that `command` does not know.
std::optional<std::string> unknownLongOption(const CLI::App& command, Words::const_iterator from,
                                             Words::const_iterator to) {
  // Words after "--" are positional and are not checked.
  const auto end = std::find(from, to, "--");
  const auto unknown = std::find_if(from, end, [&command](const std::string& word) {
    // get_option_no_throw returns null for a name the command lacks; "--port=LPT1" is looked up as
    // "--port".
    return isLongOption(word) && command.get_option_no_throw(optionName(word)) == nullptr;
  });
  if (unknown == end) return std::nullopt;
  return unknownOption(optionName(*unknown), command);
}

}  // namespace

std::optional<std::string> unknownWordProblem(const CLI::App& app, const Words& arguments) {
  // This is also the end of the program's own leading options: the words before it are checked
  // against the app itself.
  const auto first = std::find_if(arguments.begin(), arguments.end(),
                                  [](const std::string& word) { return word.rfind('-', 0) != 0; });
  if (auto problem = unknownLongOption(app, arguments.begin(), first)) return problem;
  // An empty argument list gets here only after the check above found nothing.
  if (arguments.empty()) return "no command given; the commands are " + joined(commandNames(app));
  // Every word is dashed and known: there is no command to check.
  if (first == arguments.end()) return std::nullopt;
  const CLI::App* command = commandNamed(app, *first);
  if (command == nullptr) return unknownCommand(*first, commandNames(app));
  // `vorn watch firmware ...`: the words after a command of commands are checked against those.
  if (!commandNames(*command).empty())
    return unknownWordProblem(*command, Words(first + 1, arguments.end()));
  if (auto problem = unknownLongOption(*command, first + 1, arguments.end())) return problem;
  return dashedFileHint(*command, Words(first + 1, arguments.end()));
}

}  // namespace vorn::cli
