#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A program's command-line options in one table, which both reads the command line and
// writes the --help text, so an option cannot be accepted without being listed or listed
// without being accepted. Each option checks its own value.
class OptionTable {
public:
    // Takes the option's value; returns "" or what is wrong with the value.
    using Handler = std::function<std::string(const std::string& value)>;

    // An option with a value, "--window WxH".
    void add(const std::string& name, const std::string& value, const std::string& help, Handler handler);
    // An option whose value is kept as it is written, "--screenshot FILE".
    void addText(const std::string& name, const std::string& value, const std::string& help, std::string& target);
    // An option on its own, "--bench".
    void addFlag(const std::string& name, const std::string& help, std::function<void()> handler);

    // Reads `args`; words that are not options go to `operands` when it is given, and are an
    // error otherwise. Returns "" or a one-line message naming the option.
    std::string parse(const std::vector<std::string>& args, std::vector<std::string>* operands = nullptr) const;
    // One line an option: its name and value, then what it does, in aligned columns.
    std::string describe() const;
    bool has(const std::string& name) const { return find(name) != nullptr; }

    // argv[first..argc - 1] as words.
    static std::vector<std::string> words(int argc, char** argv, int first);

private:
    struct Option {
        std::string name;
        std::string value;  // empty for a flag
        std::string help;
        Handler handler;
    };
    const Option* find(const std::string& name) const;

    std::vector<Option> m_Options;
};

}  // namespace engine
