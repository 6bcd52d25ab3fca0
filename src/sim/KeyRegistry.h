#pragma once

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Named values of the running game that scripts can read, compare and write. A key is either
// plain ("GC.m_Layout") or one per pool slot ("BallClass.m_BallClass[3].posX", registered as
// "BallClass.m_BallClass[].posX"). Text keys (Kind::STRING) are read-only and compare only
// with == and !=.
class KeyRegistry {
public:
    enum class Kind { INT, FLOAT, DOUBLE, ENUM, STRING };

    struct Key {
        std::string name;
        Kind kind = Kind::INT;
        int slots = 0;  // 0 for a plain key
        std::function<double(int slot)> get;
        std::function<void(int slot, double value)> set;  // empty when read-only
        std::vector<std::string> enumNames;                // by value, for Kind::ENUM
        std::function<std::string(int slot)> getText;      // for Kind::STRING
        // What a script may write. NaN takes the kind's own range: an int's, ±MAX_FLOAT for
        // a float (positions and speeds stay where the game's cell arithmetic holds), the
        // names of an enumeration.
        double min = NAN;
        double max = NAN;
    };

    static constexpr double MAX_FLOAT = 1e6;

    struct Resolved {
        const Key* key = nullptr;
        int slot = 0;
    };

    void add(Key key);
    void addInt(const std::string& name, int* value, int min = INT_MIN, int max = INT_MAX);
    void addFloat(const std::string& name, float* value, float min = -MAX_FLOAT, float max = MAX_FLOAT);
    void addReadOnly(const std::string& name, Kind kind, std::function<double()> get);
    void addText(const std::string& name, std::function<std::string()> get);
    template <typename E>
    void addEnum(const std::string& name, E* value, std::vector<std::string> names) {
        Key key;
        key.name = name;
        key.kind = Kind::ENUM;
        key.get = [value](int) { return static_cast<double>(static_cast<int>(*value)); };
        key.set = [value](int, double v) { *value = static_cast<E>(static_cast<int>(v)); };
        key.enumNames = std::move(names);
        add(std::move(key));
    }

    // Finds a key by its written name; the error names what is wrong.
    bool resolve(const std::string& text, Resolved& out, std::string& error) const;
    // A value written in a script for that key: a finite number, or an enumeration name.
    bool parseValue(const Key& key, const std::string& text, double& out, std::string& error) const;
    // A value to write into the key: parsed as above, then held to the key's range (whole for
    // ints and enumerations); the error names the key and the range.
    bool parseWrite(const Key& key, const std::string& text, double& out, std::string& error) const;
    // The value as JSON: numbers as numbers, enumeration values by name in quotes, texts as
    // strings (a text key's value is its text, whatever number is passed).
    std::string format(const Resolved& resolved) const;
    std::string formatValue(const Key& key, double value) const;
    // A text written in a script: "LEVEL 38" in quotes, or a single word as it is.
    static std::string unquote(const std::string& text);
    // Plain keys in registration order, for a full print.
    std::vector<const Key*> plainKeys() const;
    // Every key, slotted ones too, in registration order.
    std::vector<const Key*> allKeys() const;

private:
    std::vector<Key> m_Keys;
    std::map<std::string, size_t> m_Index;
};
