/*
 * Keeps options in the order they were added and draws both parsing and the help text from that
 * list. Parsing goes left to right, finds each option by its exact name and runs its handler at
 * once, so options before a bad one have already taken effect when the error returns. Text options
 * write through a reference, so their target must outlive the last parse.
 */
#include "engine/OptionTable.h"

#include <algorithm>

namespace engine {

void OptionTable::add(const std::string& name, const std::string& value, const std::string& help, Handler handler) {
    m_Options.push_back({name, value, help, std::move(handler)});
}

void OptionTable::addText(const std::string& name, const std::string& value, const std::string& help,
                          std::string& target) {
    add(name, value, help, [&target](const std::string& text) {
        target = text;
        return std::string();
    });
}

void OptionTable::addFlag(const std::string& name, const std::string& help, std::function<void()> handler) {
    m_Options.push_back({name, "", help, [handler = std::move(handler)](const std::string&) {
                             handler();
                             return std::string();
                         }});
}

const OptionTable::Option* OptionTable::find(const std::string& name) const {
    for (const Option& option : m_Options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string OptionTable::parse(const std::vector<std::string>& args, std::vector<std::string>* operands) const {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // An empty word or a lone "-" counts as an operand, while "-5" is looked up as an option.
        if (word.size() < 2 || word[0] != '-') {
            if (operands == nullptr) return "unexpected argument '" + word + "': options only (--help lists them)";
            operands->push_back(word);
            continue;
        }
        const Option* option = find(word);
        if (option == nullptr) return "unknown option " + word + " (--help lists them)";
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) return word + " needs a value: " + word + " " + option->value;
            // Takes the next word even if it starts with '-', and steps past it so the loop
            // doesn't read it again.
            value = args[++i];
        }
        const std::string error = option->handler(value);
        if (!error.empty()) return word + ": " + error;
    }
    return "";
}

std::string OptionTable::describe() const {
    size_t width = 0;
    for (const Option& option : m_Options) {
        // The 1 is the space between name and value: "--window WxH" needs 8 + 1 + 3 = 12, so
        // "--bench" is padded from 7 to 12.
        width = std::max(width, option.name.size() + (option.value.empty() ? 0 : option.value.size() + 1));
    }
    std::string text;
    for (const Option& option : m_Options) {
        std::string left = option.name + (option.value.empty() ? "" : " " + option.value);
        left.resize(width, ' ');
        text += "  " + left + "  " + option.help + "\n";
    }
    return text;
}

std::vector<std::string> OptionTable::words(int argc, char** argv, int first) {
    std::vector<std::string> result;
    for (int i = first; i < argc; ++i) result.emplace_back(argv[i]);
    return result;
}

}  // namespace engine
