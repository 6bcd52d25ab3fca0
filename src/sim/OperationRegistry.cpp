/*
 * Keeps script-callable operations in one map under "CLASS.OPERATION" and turns argument text into
 * typed values. Registered operations are looked up and run by call, whose result is empty on
 * success or a message. The static parsers are there for the operations themselves: they return
 * false on text they can't take and write the output only on success.
 */
#include "sim/OperationRegistry.h"

#include <climits>

#include "engine/NumberText.h"
#include "sim/KeyRegistry.h"

void OperationRegistry::add(const std::string& className, const std::string& operation, Operation call) {
    m_Operations[className + "." + operation] = std::move(call);
}

std::string OperationRegistry::call(const std::string& className, const std::string& operation,
                                    const std::vector<std::string>& args) const {
    const auto found = m_Operations.find(className + "." + operation);
    if (found == m_Operations.end()) return "unknown operation " + className + "." + operation;
    return found->second(args);
}

std::vector<std::string> OperationRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, operation] : m_Operations) {
        std::string spaced = name;
        // The key was joined with a dot in add, so find always has a hit. Only the first dot
        // changes.
        spaced[spaced.find('.')] = ' ';
        result.push_back(spaced);
    }
    return result;
}

bool OperationRegistry::parseInt(const std::string& text, int& out) {
    long long value = 0;
    if (!engine::readWholeNumber(text, INT_MIN, INT_MAX, value).empty()) return false;
    out = static_cast<int>(value);
    return true;
}

bool OperationRegistry::parseFloat(const std::string& text, float& out) {
    double value = 0.0;
    if (!engine::readNumber(text, {-KeyRegistry::MAX_FLOAT, KeyRegistry::MAX_FLOAT, false}, value).empty()) return false;
    out = static_cast<float>(value);
    return true;
}

bool OperationRegistry::parseEnum(const std::string& text, const std::vector<std::string>& names, int& out) {
    // Names are tried before numbers. With three names, "2" gives 2 and "3" is refused, since the
    // upper bound is size minus one.
    for (size_t v = 0; v < names.size(); ++v) {
        if (names[v] == text) {
            out = static_cast<int>(v);
            return true;
        }
    }
    long long value = 0;
    if (!engine::readWholeNumber(text, 0, static_cast<double>(names.size()) - 1, value).empty()) return false;
    out = static_cast<int>(value);
    return true;
}
