#pragma once
// A fault in a template or scene file. Its message names the file, the object path, the
// component type and the field, so a level designer can go straight to it.

#include <stdexcept>
#include <string>

namespace engine {

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
