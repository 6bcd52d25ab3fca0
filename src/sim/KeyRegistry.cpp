/*
 * Maps the names written in scripts to typed getters and setters over live game values. The add
 * functions wrap a pointer or function into a Key; resolve turns a written name into a key and
 * slot, parseWrite checks a value meant for the setter, and format prints the current one as JSON.
 * Numbers travel as double, which holds a 32-bit int exactly. Register keys before resolving,
 * since resolved pointers aim into m_Keys and adding may move its elements.
 */
#include "sim/KeyRegistry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/NumberText.h"

void KeyRegistry::add(Key key) {
    // Must come before push_back, which moves the name away and raises the size. A name added
    // twice resolves to the later key, though both stay in the lists.
    m_Index[key.name] = m_Keys.size();
    m_Keys.push_back(std::move(key));
}

void KeyRegistry::addInt(const std::string& name, int* value, int min, int max) {
    Key key;
    key.name = name;
    key.kind = Kind::INT;
    key.min = min;
    key.max = max;
    key.get = [value](int) { return static_cast<double>(*value); };
    key.set = [value](int, double v) { *value = static_cast<int>(v); };
    add(std::move(key));
}

void KeyRegistry::addFloat(const std::string& name, float* value, float min, float max) {
    Key key;
    key.name = name;
    key.kind = Kind::FLOAT;
    key.min = min;
    key.max = max;
    key.get = [value](int) { return static_cast<double>(*value); };
    key.set = [value](int, double v) { *value = static_cast<float>(v); };
    add(std::move(key));
}

void KeyRegistry::addReadOnly(const std::string& name, Kind kind, std::function<double()> get) {
    Key key;
    key.name = name;
    key.kind = kind;
    key.get = [get = std::move(get)](int) { return get(); };
    add(std::move(key));
}

void KeyRegistry::addText(const std::string& name, std::function<std::string()> get) {
    Key key;
    key.name = name;
    key.kind = Kind::STRING;
    // A text key has no number, but a callable get keeps get(slot) from throwing on an empty
    // std::function.
    key.get = [](int) { return 0.0; };
    key.getText = [get = std::move(get)](int) { return get(); };
    add(std::move(key));
}

std::string KeyRegistry::unquote(const std::string& text) {
    // The length test leaves a lone quote, which is both first and last character, as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

bool KeyRegistry::resolve(const std::string& text, Resolved& out, std::string& error) const {
    std::string name = text;
    int slot = 0;
    const size_t open = text.find('[');
    if (open != std::string::npos) {
        const size_t close = text.find(']', open);
        // Empty brackets are refused, because they would otherwise match the stored pattern itself
        // and quietly mean slot 0.
        if (close == std::string::npos || close == open + 1) {
            error = "malformed slot in key '" + text + "'";
            return false;
        }
        const std::string digits = text.substr(open + 1, close - open - 1);
        char* end = nullptr;
        const long value = std::strtol(digits.c_str(), &end, 10);
        if (*end != '\0') {
            error = "slot '" + digits + "' of key '" + text + "' is not a number";
            return false;
        }
        slot = static_cast<int>(value);
        // Cuts out the digits but keeps the brackets, as slotted keys are stored without a number:
        // BallClass.m_BallClass[3].posX becomes slot 3 of BallClass.m_BallClass[].posX.
        name = text.substr(0, open + 1) + text.substr(close);
    }
    const auto found = m_Index.find(name);
    if (found == m_Index.end()) {
        error = "unknown key '" + text + "'";
        return false;
    }
    const Key& key = m_Keys[found->second];
    // strtol accepts a minus sign, so negative slots are caught here too. With 4 slots, 0 to 3
    // pass.
    if (key.slots > 0 && (slot < 0 || slot >= key.slots)) {
        error = "slot " + std::to_string(slot) + " of '" + text + "' is outside 0.." + std::to_string(key.slots - 1);
        return false;
    }
    out.key = &key;
    out.slot = slot;
    return true;
}

bool KeyRegistry::parseValue(const Key& key, const std::string& text, double& out, std::string& error) const {
    // A name gives its index as the value; a text that matches none falls through and may still be
    // a number.
    if (key.kind == Kind::ENUM) {
        for (size_t v = 0; v < key.enumNames.size(); ++v) {
            if (key.enumNames[v] == text) {
                out = static_cast<double>(v);
                return true;
            }
        }
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the terminator for empty text too, hence the separate test; isfinite turns
    // away inf, nan and overflows such as 1e999.
    if (text.empty() || *end != '\0' || !std::isfinite(out)) {
        error = "'" + text + "' is not a value of " + key.name;
        return false;
    }
    return true;
}

bool KeyRegistry::parseWrite(const Key& key, const std::string& text, double& out, std::string& error) const {
    double value = 0.0;
    if (!parseValue(key, text, value, error)) return false;
    engine::NumberRange range{key.min, key.max, key.kind == Kind::INT || key.kind == Kind::ENUM};
    // One NaN limit replaces both, so a key must set min and max together. An enumeration with
    // three names then allows 0 to 2.
    if (std::isnan(range.min) || std::isnan(range.max)) {
        switch (key.kind) {
            case Kind::INT: range.min = INT_MIN, range.max = INT_MAX; break;
            case Kind::ENUM: range.min = 0, range.max = static_cast<double>(key.enumNames.size()) - 1; break;
            default: range.min = -MAX_FLOAT, range.max = MAX_FLOAT; break;
        }
    }
    const std::string problem = engine::checkRange(value, range);
    if (!problem.empty()) {
        error = key.name + ": '" + text + "'" + problem;
        return false;
    }
    out = value;
    return true;
}

namespace {
// The shortest decimal that reads back as the same float, so 26.38f prints as 26.38.
std::string shortestFloat(float value) {
    char buffer[64];
    // Whole values skip the loop below, which would print 100 as 1e+02.
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        std::snprintf(buffer, sizeof(buffer), "%.0f", static_cast<double>(value));
        return buffer;
    }
    // Nine significant digits tell any two floats apart, so a finite value finds its match. For
    // 26.38f the tries are 3e+01, 26, 26.4 and 26.38.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    return buffer;
}
}  // namespace

namespace {
std::string jsonString(const std::string& text) {
    std::string json = "\"";
    // Bytes from 0x80 up, as in UTF-8 text, pass unchanged; the unsigned cast below keeps them
    // from counting as negative, and so as control characters, where char is signed.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}
}  // namespace

std::string KeyRegistry::formatValue(const Key& key, double value) const {
    if (key.kind == Kind::STRING) return jsonString(key.getText ? key.getText(0) : std::string());
    // JSON has no number for NaN or infinity.
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    switch (key.kind) {
        case Kind::INT:
            // A value at the end of the 64-bit range (an ad-free time from a save file) comes as
            // a double just past it, which no long long holds.
            if (value >= 0x1p63 || value < -0x1p63) {
                std::snprintf(buffer, sizeof(buffer), "%.0f", value);
            } else {
                std::snprintf(buffer, sizeof(buffer), "%lld", static_cast<long long>(value));
            }
            return buffer;
        case Kind::FLOAT:
            // The getter widened a float to double; narrowing it restores the same float, so
            // shortestFloat can find its short form.
            return shortestFloat(static_cast<float>(value));
        case Kind::DOUBLE:
            std::snprintf(buffer, sizeof(buffer), "%.17g", value);
            return buffer;
        case Kind::STRING:
            break;
        case Kind::ENUM: {
            const long long v = static_cast<long long>(value);
            if (v >= 0 && v < static_cast<long long>(key.enumNames.size())) {
                return "\"" + key.enumNames[static_cast<size_t>(v)] + "\"";
            }
            std::snprintf(buffer, sizeof(buffer), "%lld", v);
            return buffer;
        }
    }
    return "null";
}

std::string KeyRegistry::format(const Resolved& resolved) const {
    const Key& key = *resolved.key;
    // Texts are handled here because formatValue doesn't know the slot and asks for slot 0.
    if (key.kind == Kind::STRING) return jsonString(key.getText ? key.getText(resolved.slot) : std::string());
    return formatValue(key, key.get(resolved.slot));
}

std::vector<const KeyRegistry::Key*> KeyRegistry::allKeys() const {
    std::vector<const Key*> keys;
    for (const Key& key : m_Keys) keys.push_back(&key);
    return keys;
}

std::vector<const KeyRegistry::Key*> KeyRegistry::plainKeys() const {
    std::vector<const Key*> keys;
    for (const Key& key : m_Keys) {
        if (key.slots == 0) keys.push_back(&key);
    }
    return keys;
}
