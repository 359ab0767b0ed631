#pragma once
// The concrete base of every configuration record: a DataBase whose identity is the integer
// stored under "id" (there is no separate field).

#include "config/DataBase.h"

#include <cstdint>
#include <string_view>

namespace game {

class ConfigDataBase : public DataBase {
public:
    int32_t Id() const { return Get<int32_t>("id"); }
    void Id(int32_t id) { Set<int32_t>("id", id); }

    // The record kind's name, e.g. "LevelConfig"; used in error messages and kind lookups.
    virtual std::string_view KindName() const = 0;
};

}  // namespace game
