#pragma once

#include <exception>
#include <string>

// Base of every error the programs raise on purpose. The message is UTF-8 text, shown as it
// stands in the application's error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
