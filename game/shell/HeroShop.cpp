/*
 * Answers which heroes are owned or chosen and carries out purchases, reading and writing through
 * the preferences passed in. Nothing is kept between calls, so Take decides from the saved
 * ownership and the caller's gold total. Both Take and OwnedCount rely on Owns for what counts as
 * owned.
 */
#include "shell/HeroShop.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "shell/ProgressKeys.h"
#include "shell/Purse.h"

namespace game {
std::string_view HeroShop::ResultName(Result result) {
    switch (result) {
        case Result::Bought:
            return "Bought";
        case Result::Chosen:
            return "Chosen";
        case Result::TooLittleGold:
            return "TooLittleGold";
        case Result::NotForSale:
            return "NotForSale";
        case Result::NoSave:
            return "NoSave";
    }
    return "?";
}

bool HeroShop::Owns(const engine::Preferences* prefs, int32_t roleId) {
    // A negative price marks an id as not for sale, so a saved ownership key for such an id counts
    // for nothing.
    if (Prices::Hero(roleId) < 0) return false;
    if (roleId == Prices::kHeroes[0].roleId) return true;
    return prefs && prefs->GetInt(ProgressKeys::HeroOwned(roleId), 0) == 1;
}

int32_t HeroShop::Chosen(const engine::Preferences* prefs) {
    const int32_t id = prefs ? prefs->GetInt(ProgressKeys::HeroId, 0) : 0;
    // Only a stored 0 falls back to the first hero; another id is returned without checking that
    // it is owned.
    return id != 0 ? id : Prices::kHeroes[0].roleId;
}

HeroShop::Result HeroShop::Take(engine::Preferences* prefs, int32_t& gold, int32_t roleId) {
    const int32_t price = Prices::Hero(roleId);
    if (price < 0) return Result::NotForSale;
    if (!prefs) return Result::NoSave;
    // Checked before the price, so taking an owned hero again costs nothing, even with 0 gold.
    if (Owns(prefs, roleId)) {
        prefs->SetInt(ProgressKeys::HeroId, roleId);
        return Result::Chosen;
    }
    if (!Purse::CanAfford(gold, price)) return Result::TooLittleGold;
    // The price is widened to 64 bits before it is negated: a price of 300 adds -300.
    gold = Purse::Add(gold, -int64_t{price});
    // Ownership first: a run killed between the two writes may leave the hero bought and the
    // gold unpaid, never the gold gone without the hero.
    prefs->SetInt(ProgressKeys::HeroOwned(roleId), 1);
    prefs->SetInt(ProgressKeys::Gold, gold);
    prefs->SetInt(ProgressKeys::HeroId, roleId);
    engine::Log::InfoF("HeroShop: hero {} bought for {} gold; {} left", roleId, price, gold);
    return Result::Bought;
}

int HeroShop::OwnedCount(const engine::Preferences* prefs) {
    int owned = 0;
    for (const Prices::HeroPrice& hero : Prices::kHeroes) owned += Owns(prefs, hero.roleId) ? 1 : 0;
    return owned;
}

}  // namespace game
