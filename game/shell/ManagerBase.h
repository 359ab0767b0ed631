#pragma once
// Base of the managers registered by name in Globals. Constructing one only sets its fields;
// Globals calls Init on every registered manager in registration order, and Depose at shutdown.

namespace game {

class ManagerBase {
public:
    virtual ~ManagerBase() = default;
    ManagerBase(const ManagerBase&) = delete;
    ManagerBase& operator=(const ManagerBase&) = delete;

    virtual void Init() = 0;
    virtual void Depose() = 0;

protected:
    ManagerBase() = default;
};

}  // namespace game
