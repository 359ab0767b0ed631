#pragma once
// Base of the data handed to a view when it is shown; each view defines its own kind.

namespace game {

class ViewDataBase {
public:
    virtual ~ViewDataBase() = default;
};

}  // namespace game
