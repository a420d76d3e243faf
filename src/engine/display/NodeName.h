#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// A display object's name: most objects have none, so the text lives out of line and an unnamed
// object pays one pointer. Reads and writes like the string it holds.
class NodeName {
public:
    NodeName() = default;
    NodeName(const NodeName&) = delete;
    NodeName& operator=(const NodeName&) = delete;

    NodeName& operator=(std::string text) {
        if (text.empty()) text_.reset();
        else if (text_) *text_ = std::move(text);
        else text_ = std::make_unique<std::string>(std::move(text));
        return *this;
    }
    NodeName& operator=(const char* text) { return *this = std::string(text); }

    const std::string& str() const { return text_ ? *text_ : empty_; }
    operator const std::string&() const { return str(); }
    bool empty() const { return !text_; }
    const char* c_str() const { return str().c_str(); }

    friend bool operator==(const NodeName& name, std::string_view text) { return std::string_view(name.str()) == text; }
    friend std::ostream& operator<<(std::ostream& out, const NodeName& name) { return out << name.str(); }

private:
    static inline const std::string empty_;
    std::unique_ptr<std::string> text_;
};

}  // namespace engine
