#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// Operations of the game's classes that scripts may call by name ("GC.loadStage 3").
class OperationRegistry {
public:
    // Returns an empty string on success, else what was wrong with the arguments.
    using Operation = std::function<std::string(const std::vector<std::string>& args)>;

    void add(const std::string& className, const std::string& operation, Operation call);
    // Runs CLASS.OPERATION; the error names the unknown operation or the bad arguments.
    std::string call(const std::string& className, const std::string& operation,
                     const std::vector<std::string>& args) const;
    // "CLASS OPERATION" of every operation.
    std::vector<std::string> names() const;

    // Arguments as the game can take them: an int, a float of at most KeyRegistry::MAX_FLOAT
    // either way, an enumeration by name or by number.
    static bool parseInt(const std::string& text, int& out);
    static bool parseFloat(const std::string& text, float& out);
    static bool parseEnum(const std::string& text, const std::vector<std::string>& names, int& out);

private:
    std::map<std::string, Operation> m_Operations;
};
