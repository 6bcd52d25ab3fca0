#include "sim/OperationRegistry.h"

#include <cstdlib>

void OperationRegistry::add(const std::string& className, const std::string& operation, Operation call) {
    m_Operations[className + "." + operation] = std::move(call);
}

std::string OperationRegistry::call(const std::string& className, const std::string& operation,
                                    const std::vector<std::string>& args) const {
    const auto found = m_Operations.find(className + "." + operation);
    if (found == m_Operations.end()) return "unknown operation " + className + "." + operation;
    return found->second(args);
}

bool OperationRegistry::parseInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

bool OperationRegistry::parseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool OperationRegistry::parseEnum(const std::string& text, const std::vector<std::string>& names, int& out) {
    for (size_t v = 0; v < names.size(); ++v) {
        if (names[v] == text) {
            out = static_cast<int>(v);
            return true;
        }
    }
    return parseInt(text, out);
}
