// What a node that shows a text offers to the widgets that set its text (a button's title, for one).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(std::string_view text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace engine
