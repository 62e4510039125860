// The command line of the desktop game and the runner: each option is declared in one
// line with its help text and where its value goes; --help, -h and --version come with
// it. An unknown option, a missing or a bad value is named and the program exits 2.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class CommandLine {
  public:
    // Reads one value into its target: empty when it was accepted, else what it must be.
    using Reader = std::function<std::string(const std::string& value)>;

    enum class Outcome { RUN, EXIT_OK, EXIT_USAGE };
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_USAGE = 2;

    // `synopsis` follows the usage line's program name; `description` ends the help.
    CommandLine(std::string program, std::string synopsis, std::string description);

    // A switch without a value.
    CommandLine& flag(const std::string& name, const std::string& help, bool& target);
    // An option with a value, read by `reader`.
    CommandLine& option(const std::string& name, const std::string& valueName,
                        const std::string& help, Reader reader);
    // Common readers.
    CommandLine& text(const std::string& name, const std::string& valueName,
                      const std::string& help, std::string& target);
    CommandLine& integer(const std::string& name, const std::string& valueName,
                         const std::string& help, long& target, long minimum, long maximum);
    CommandLine& integer(const std::string& name, const std::string& valueName,
                         const std::string& help, std::optional<long>& target);
    CommandLine& number(const std::string& name, const std::string& valueName,
                        const std::string& help, double& target, double minimum);
    CommandLine& number(const std::string& name, const std::string& valueName,
                        const std::string& help, std::optional<double>& target, double minimum);
    // One of `choices`.
    CommandLine& choice(const std::string& name, const std::string& help,
                        const std::vector<std::string>& choices, std::string& target);

    // RUN when the program should go on; EXIT_OK after --help or --version (printed to
    // `out`); EXIT_USAGE after a message to `err`.
    Outcome parse(const std::vector<std::string>& arguments, std::ostream& out,
                  std::ostream& err) const;
    Outcome parse(int argc, char** argv, std::ostream& out, std::ostream& err) const;
    static int exitStatus(Outcome outcome) { return outcome == Outcome::EXIT_OK ? 0 : 2; }

    // A message for a rule between options, in the same form as the parser's own.
    void fail(std::ostream& err, const std::string& message) const;
    std::string help() const;

    // Value readers for a program's own options.
    static bool readNumber(const std::string& text, double& value);
    static bool readInteger(const std::string& text, long& value);

  private:
    struct Entry {
        std::string name;
        std::string valueName;
        std::string help;
        bool* flag = nullptr;
        Reader reader;
    };
    const Entry* find(const std::string& name) const;

    std::string program_;
    std::string synopsis_;
    std::string description_;
    std::vector<Entry> entries_;
};
