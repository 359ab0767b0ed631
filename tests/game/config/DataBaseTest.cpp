/*
 * Tests how typed records store and return values. A record takes a map from key to RecordValue,
 * and each typed read compares the stored kind with the requested one, raising FieldError on a
 * mismatch instead of converting. Missing keys read as defaults, which makes them different from
 * keys present with a null value. The last test covers the kinds themselves, on which these
 * comparisons rest.
 */
#include "config/ConfigError.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Reads the message of the FieldError that fn raises; fails the test if it raises nothing.
template <class F>
std::string FieldErrorOf(F fn) {
    try {
        fn();
    } catch (const FieldError& e) {
        return e.what();
    }
    // ADD_FAILURE records the failure without leaving the function, so an empty string is returned
    // and the caller's comparison fails as well.
    ADD_FAILURE() << "no FieldError raised";
    return {};
}

RoleConfig MakeRole(RecordMap map) {
    RoleConfig role;
    role.InitData(std::move(map));
    return role;
}

TEST(DataBase, MissingKeysReadAsDefaults) {
    RoleConfig role = MakeRole({});
    EXPECT_EQ(role.Get<int32_t>("reward"), 0);
    EXPECT_EQ(role.Get<float>("force"), 0.0f);
    EXPECT_FALSE(role.Get<bool>("isKinematic"));
    // Numbers and booleans come back as values, so a missing key gives zero or false; strings and
    // arrays come back as pointers, so it gives null.
    EXPECT_EQ(role.Get<std::string>("name"), nullptr);
    EXPECT_EQ(role.Get<FloatArray2>("npcPositions"), nullptr);
    EXPECT_EQ(role.HaveRigidbody2D(), 0);
    EXPECT_EQ(role.Id(), 0);
}

TEST(DataBase, ReadsOnlyTheExactKind) {
    RecordMap map;
    // A whole number is not widened on reading: int 5 under "force" is an error for Force(), while
    // the float 5.0 under "upForce" reads normally.
    map.emplace("force", RecordValue::Of<int32_t>(5));
    map.emplace("upForce", RecordValue::Of<float>(5.0f));
    map.emplace("npcPositions", RecordValue::Of<IntArray2>({{1, 2}}));
    map.emplace("npcs", RecordValue::Of<IntArray>({5, 7}));
    map.emplace("name", RecordValue::Of<std::string>("axe"));
    RoleConfig role = MakeRole(std::move(map));

    EXPECT_EQ(FieldErrorOf([&] { role.Force(); }), "force字段错误");
    EXPECT_EQ(role.UpForce(), 5.0f);
    EXPECT_EQ(FieldErrorOf([&] { role.Get<FloatArray2>("npcPositions"); }), "npcPositions字段错误");
    // The number of dimensions counts as well as the element type: an int[] is refused as int[][]
    // here and as float[] in the next check.
    EXPECT_EQ(FieldErrorOf([&] { role.Get<IntArray2>("npcs"); }), "npcs字段错误");
    EXPECT_EQ(FieldErrorOf([&] { role.Get<FloatArray>("npcs"); }), "npcs字段错误");
    EXPECT_EQ(FieldErrorOf([&] { role.Get<int32_t>("name"); }), "name字段错误");
    EXPECT_EQ(FieldErrorOf([&] { role.Get<std::string>("force"); }), "force字段错误");
    ASSERT_NE(role.Get<IntArray>("npcs"), nullptr);
    EXPECT_EQ(*role.Get<IntArray>("npcs"), (IntArray{5, 7}));
}

TEST(DataBase, NullEntryIsPresentButHoldsNothing) {
    RecordMap map;
    map.emplace("hitEffect", RecordValue());
    RoleConfig role = MakeRole(std::move(map));
    EXPECT_TRUE(role.Has("hitEffect"));
    EXPECT_EQ(role.HitEffect(), nullptr);
    EXPECT_EQ(role.Get<FloatArray>("hitEffect"), nullptr);
    // A value read has no way to return null, so a null entry raises an error here, whereas a
    // missing key would give 0.
    EXPECT_EQ(FieldErrorOf([&] { role.Get<int32_t>("hitEffect"); }), "hitEffect字段错误");
    EXPECT_EQ(FieldErrorOf([&] { role.Get<bool>("hitEffect"); }), "hitEffect字段错误");
    EXPECT_EQ(FieldErrorOf([&] { role.Get<float>("hitEffect"); }), "hitEffect字段错误");
}

TEST(DataBase, KeysAreCaseSensitive) {
    RecordMap map;
    map.emplace("Time", RecordValue::Of<int32_t>(30));
    LevelConfig level;
    level.InitData(std::move(map));
    EXPECT_TRUE(level.Has("Time"));
    EXPECT_FALSE(level.Has("time"));
    EXPECT_EQ(level.Time(), 0);
}

TEST(DataBase, SetReplacesAnyKindAndIdIsTheIdEntry) {
    LevelConfig level;
    level.InitData({});
    level.Set<int32_t>("time", 30);
    // Set replaces the int with a string under the same key, so the typed accessor Time() then
    // fails on the kind.
    level.Set<std::string>("time", "thirty");
    EXPECT_EQ(*level.Get<std::string>("time"), "thirty");
    EXPECT_EQ(FieldErrorOf([&] { level.Time(); }), "time字段错误");

    level.Id(7);
    EXPECT_EQ(level.Id(), 7);
    EXPECT_EQ(level.Get<int32_t>("id"), 7);
    // Id() reads the ordinary "id" entry, so overwriting that entry with a float breaks it like
    // any other field.
    level.Set<float>("id", 7.0f);
    EXPECT_EQ(FieldErrorOf([&] { level.Id(); }), "id字段错误");
}

TEST(DataBase, EnumerationNeedsContents) {
    // InitData was not called on this record, so there is nothing to enumerate and the call raises
    // an error.
    LevelConfig empty;
    try {
        empty.GetEnumerator();
        FAIL() << "no error raised";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "DataBase尚未初始化");
    }
    LevelConfig level;
    RecordMap map;
    map.emplace("a", RecordValue::Of<int32_t>(1));
    map.emplace("b", RecordValue());
    level.InitData(std::move(map));
    // The two ends come from separate calls, so both calls must refer to the same stored entries
    // for the range to be valid.
    std::map<std::string, RecordValue> seen(level.GetEnumerator().begin(), level.GetEnumerator().end());
    // The size check matters for "b": operator[] would insert a default RecordValue for an absent
    // key, and that is null too.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen["a"], RecordValue::Of<int32_t>(1));
    EXPECT_TRUE(seen["b"].IsNull());
}

TEST(RecordValue, KindNamesCarryElementAndDimensions) {
    EXPECT_EQ(KindName(RecordValue().Kind()), "null");
    EXPECT_EQ(KindName(RecordValue::Of<int32_t>(1).Kind()), "int");
    EXPECT_EQ(KindName(RecordValue::Of<FloatArray2>({}).Kind()), "float[][]");
    EXPECT_EQ(KindName(RecordValue::Of<Array<std::string, 4>>({}).Kind()), "string[][][][]");
    // Empty arrays still carry their full kind, so dimensions and element type tell them apart
    // without any elements.
    EXPECT_NE(RecordValue::Of<FloatArray>({}).Kind(), RecordValue::Of<FloatArray2>({}).Kind());
    EXPECT_NE(RecordValue::Of<FloatArray>({}).Kind(), RecordValue::Of<IntArray>({}).Kind());
}

}  // namespace
}  // namespace game::test
