#pragma once

#include <string>
#include <utility>

namespace ads {

// Why a load or a showing did not happen. The code is for decisions, the message for the log.
class AdError {
public:
    enum class Code {
        NoFill,           // the network had no advertisement for this request
        NetworkError,     // the request did not get through
        InvalidRequest,   // for example an empty ad unit id
        AlreadyUsed,      // a full-screen advertisement is shown at most once
        AnotherAdShowing, // only one full-screen advertisement can be on the screen
        OpenFailed,       // the advertisement could not be presented
    };

    AdError(Code code, std::string message) : m_code(code), m_message(std::move(message)) {}

    Code code() const { return m_code; }
    const std::string& message() const { return m_message; }

private:
    Code m_code;
    std::string m_message;
};

} // namespace ads
