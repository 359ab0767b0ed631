#pragma once
// Base of the managers registered by name in Globals. Constructing one only sets its fields;
// Globals calls Init on every registered manager in registration order, and Depose at shutdown.

#include <functional>
#include <memory>

namespace game {

class ManagerBase {
public:
    virtual ~ManagerBase() = default;
    ManagerBase(const ManagerBase&) = delete;
    ManagerBase& operator=(const ManagerBase&) = delete;

    virtual void Init() = 0;
    virtual void Depose() = 0;
    // True while the manager still gets ready after Init (the configuration's tables load one a
    // frame): the loading view waits for every manager.
    virtual bool IsLoading() const { return false; }

protected:
    ManagerBase() = default;
};

// Makes a manager of a layer above the shell (the configuration manager), so that Globals
// registers it without knowing its type.
using ManagerMaker = std::function<std::unique_ptr<ManagerBase>()>;

}  // namespace game
