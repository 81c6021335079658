// Display texts of a record, already translated.
#pragma once

#include <string>

namespace game {

class IDescriptor {
public:
    virtual ~IDescriptor() = default;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
};

}  // namespace game
