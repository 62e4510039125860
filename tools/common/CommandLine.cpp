// The shared command-line parser.
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Stream formatting keeps a bound short in messages: 0.5 reads "0.5" and 1.0 reads "1", where
// std::to_string would give "0.500000".
std::string describe(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

// The three texts are only kept here; the options are added afterwards by the chained calls below,
// and parse and help work from that list.
CommandLine::CommandLine(std::string program, std::string synopsis, std::string description)
    : program_(std::move(program)),
      synopsis_(std::move(synopsis)),
      description_(std::move(description)) {}

// The whole text must be one number: strtod stops at the first character it cannot use, so "12px"
// leaves end at "p" and is refused. The finite check turns away "inf", "nan" and overflows such as
// "1e999". value may be overwritten even on failure, so the readers below pass a local.
bool CommandLine::readNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

bool CommandLine::readInteger(const std::string& text, long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol reports a value out of range only through errno and never clears it, so an error left
    // by an earlier call would otherwise refuse a good number.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0;
}

// A non-null flag pointer is how parse knows that an entry takes no value; its reader stays empty
// and is not called. The target must outlive every parse, since only its address is kept.
CommandLine& CommandLine::flag(const std::string& name, const std::string& help, bool& target) {
    Entry entry;
    entry.name = name;
    entry.help = help;
    entry.flag = &target;
    entries_.push_back(std::move(entry));
    return *this;
}

// Every option with a value ends up here, whatever its type. The name includes its dashes, because
// parse compares it with the word as typed.
CommandLine& CommandLine::option(const std::string& name, const std::string& valueName,
                                 const std::string& help, Reader reader) {
    Entry entry;
    entry.name = name;
    entry.valueName = valueName;
    entry.help = help;
    entry.reader = std::move(reader);
    entries_.push_back(std::move(entry));
    return *this;
}

CommandLine& CommandLine::text(const std::string& name, const std::string& valueName,
                               const std::string& help, std::string& target) {
    return option(name, valueName, help, [&target](const std::string& value) {
        // "--name=" reaches the reader as an empty value and is refused here.
        if (value.empty())
            return std::string("a non-empty value");
        target = value;
        return std::string();
    });
}

// Both bounds are allowed values. Reading into a local keeps the target's default when the value
// is refused: with 1 to 10, "11" leaves the target alone and returns "an integer from 1 to 10",
// which parse puts after "wants".
CommandLine& CommandLine::integer(const std::string& name, const std::string& valueName,
                                  const std::string& help, long& target, long minimum,
                                  long maximum) {
    return option(name, valueName, help, [&target, minimum, maximum](const std::string& value) {
        long read = 0;
        if (!readInteger(value, read) || read < minimum || read > maximum)
            return "an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum);
        target = read;
        return std::string();
    });
}

// The target stays empty when the option is not given, so the program can tell that apart from any
// number typed.
CommandLine& CommandLine::integer(const std::string& name, const std::string& valueName,
                                  const std::string& help, std::optional<long>& target) {
    return option(name, valueName, help, [&target](const std::string& value) {
        long read = 0;
        if (!readInteger(value, read))
            return std::string("an integer");
        target = read;
        return std::string();
    });
}

CommandLine& CommandLine::number(const std::string& name, const std::string& valueName,
                                 const std::string& help, double& target, double minimum) {
    return option(name, valueName, help, [&target, minimum](const std::string& value) {
        double read = 0;
        // readNumber has already refused NaN, which would slip past this comparison.
        if (!readNumber(value, read) || read < minimum)
            return "a number >= " + describe(minimum);
        target = read;
        return std::string();
    });
}

CommandLine& CommandLine::number(const std::string& name, const std::string& valueName,
                                 const std::string& help, std::optional<double>& target,
                                 double minimum) {
    return option(name, valueName, help, [&target, minimum](const std::string& value) {
        double read = 0;
        if (!readNumber(value, read) || read < minimum)
            return "a number >= " + describe(minimum);
        target = read;
        return std::string();
    });
}

CommandLine& CommandLine::choice(const std::string& name, const std::string& help,
                                 const std::vector<std::string>& choices, std::string& target) {
    std::string valueName;
    // Joins the choices for the help and the error text: "a" and "b" become "a|b".
    for (const std::string& each : choices)
        valueName += (valueName.empty() ? "" : "|") + each;
    // The list and its joined text are copied because the reader runs long after this call
    // returns; only the target is held by reference.
    return option(name, valueName, help, [&target, choices, valueName](const std::string& value) {
        for (const std::string& each : choices) {
            if (value == each) {
                target = value;
                return std::string();
            }
        }
        return "one of " + valueName;
    });
}

// The first entry of a name wins. The pointer leads into the vector, so it holds only until
// another option is declared.
const CommandLine::Entry* CommandLine::find(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void CommandLine::fail(std::ostream& err, const std::string& message) const {
    err << program_ << ": " << message << " (see " << program_ << " --help)\n";
}

// Words are handled from left to right and targets are written at once: a later error leaves
// earlier values in place, and a repeated option keeps its last value.
CommandLine::Outcome CommandLine::parse(const std::vector<std::string>& arguments,
                                        std::ostream& out, std::ostream& err) const {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> attached;
        // --name=value is the same as --name value.
        size_t equals = name.find('=');
        // Only the first "=" splits, so "--a=b=c" gives "--a" and "b=c". The optional tells "--a="
        // (an empty value) from "--a" (none yet).
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            attached = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" || name == "-h") {
            out << help();
            return Outcome::EXIT_OK;
        }
        if (name == "--version") {
            out << program_ << " " << BD_VERSION << "\n";
            return Outcome::EXIT_OK;
        }
        const Entry* entry = find(name);
        if (!entry) {
            fail(err, "unknown option " + arguments[i]);
            return Outcome::EXIT_USAGE;
        }
        if (entry->flag) {
            if (attached) {
                fail(err, name + " takes no value");
                return Outcome::EXIT_USAGE;
            }
            *entry->flag = true;
            continue;
        }
        if (!attached && i + 1 >= arguments.size()) {
            fail(err, name + " needs a value " + entry->valueName);
            return Outcome::EXIT_USAGE;
        }
        // The next word is taken whatever it looks like, so "--x -5" passes "-5". The increment
        // keeps the loop from reading it again as an option.
        std::string value = attached ? *attached : arguments[++i];
        std::string wanted = entry->reader(value);
        if (!wanted.empty()) {
            fail(err, name + " wants " + wanted + ", not '" + value + "'");
            return Outcome::EXIT_USAGE;
        }
    }
    return Outcome::RUN;
}

// Skips the program name, so argc must be at least 1.
CommandLine::Outcome CommandLine::parse(int argc, char** argv, std::ostream& out,
                                        std::ostream& err) const {
    return parse(std::vector<std::string>(argv + 1, argv + argc), out, err);
}

std::string CommandLine::help() const {
    std::ostringstream text;
    text << "usage: " << program_ << " " << synopsis_ << "\n\noptions:\n";
    std::vector<std::pair<std::string, std::string>> rows;
    size_t width = 0;
    for (const Entry& entry : entries_) {
        std::string left = entry.name + (entry.valueName.empty() ? "" : " " + entry.valueName);
        width = std::max(width, left.size());
        rows.emplace_back(left, entry.help);
    }
    rows.emplace_back("--help, -h", "show this help and exit");
    rows.emplace_back("--version", "print the version and exit");
    // The built-in rows join the list after the first measurement, so the width is taken again
    // over all rows; the padding below would go wrong if a row were wider.
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    // The longest left column gets two spaces after it. At width 14, the 10 characters of "--help,
    // -h" get 6.
    for (const auto& row : rows)
        text << "  " << row.first << std::string(width - row.first.size() + 2, ' ') << row.second
             << "\n";
    if (!description_.empty())
        text << "\n" << description_;
    return text.str();
}
