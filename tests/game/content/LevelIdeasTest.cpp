// The designers' page docs/levels.md names each level's idea at the end of its line, as
// "`[idea name]`". Forty levels need at least 25 ideas, and no idea may carry more than four
// levels, or the game is mostly solved by a few moves; every level of the table has its line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {
namespace {

constexpr size_t kMinIdeas = 25;
constexpr size_t kMaxLevelsAnIdea = 4;

// A level's line, "N. text `[idea]`": its idea, or "" when the line ends without a tag.
std::map<int, std::string> IdeasOf(const std::string& page) {
    static const std::regex line(R"(^(\d+)\. .*?(?:`\[([^\]`]+)\]`)?\s*$)");
    std::map<int, std::string> out;
    std::istringstream in(page);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) out[std::stoi(m[1])] = m[2];
    }
    return out;
}

// One line a fault, naming the level or the idea.
std::vector<std::string> IdeaFaults(const std::map<int, std::string>& ideas, const std::vector<int>& levels) {
    std::vector<std::string> faults;
    std::map<std::string, std::vector<int>> levelsOf;
    for (int level : levels) {
        const auto it = ideas.find(level);
        if (it == ideas.end())
            faults.push_back("level " + std::to_string(level) + " has no line");
        else if (it->second.empty())
            faults.push_back("level " + std::to_string(level) + "'s line names no idea");
        else
            levelsOf[it->second].push_back(level);
    }
    for (const auto& [idea, where] : levelsOf)
        if (where.size() > kMaxLevelsAnIdea) {
            std::string list;
            for (int l : where) list += (list.empty() ? "" : ",") + std::to_string(l);
            faults.push_back("[" + idea + "] is the idea of " + std::to_string(where.size()) + " levels (" +
                             list + ")");
        }
    if (levelsOf.size() < kMinIdeas)
        faults.push_back(std::to_string(levelsOf.size()) + " distinct ideas, fewer than " +
                         std::to_string(kMinIdeas));
    return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += f + "\n";
    return out;
}

TEST(LevelIdeas, TheDesignersPageNamesEnoughIdeasNoneOverused) {
    std::ifstream levelTable(std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources/ConfigJson/Level.json");
    ASSERT_TRUE(levelTable) << "the Level table";
    std::vector<int> levels;
    for (const nlohmann::json& level : nlohmann::json::parse(levelTable))
        levels.push_back(level.at("id").get<int>());
    const auto pagePath = std::filesystem::path(INKGUARD_SOURCE_DIR) / "docs/levels.md";
    std::ifstream in(pagePath);
    ASSERT_TRUE(in) << pagePath;
    std::stringstream page;
    page << in.rdbuf();
    const std::vector<std::string> faults = IdeaFaults(IdeasOf(page.str()), levels);
    EXPECT_TRUE(faults.empty()) << pagePath.string() << ":\n" << Joined(faults);
}

// A page of `count` levels, level n's idea "idea n" unless `ideaOf` says otherwise.
std::string Page(int count, const std::map<int, std::string>& ideaOf = {}) {
    std::string page = "# Ideas\n\n1-2 are teaching levels.\n";
    for (int n = 1; n <= count; ++n) {
        const auto it = ideaOf.find(n);
        const std::string idea = it != ideaOf.end() ? it->second : "idea " + std::to_string(n);
        page += std::to_string(n) + ". A shelter, a bar. " + (idea.empty() ? "" : "`[" + idea + "]`") + "\n";
    }
    return page;
}

std::vector<int> Levels(int count) {
    std::vector<int> out;
    for (int n = 1; n <= count; ++n) out.push_back(n);
    return out;
}

struct PageCase {
    const char* name;
    std::string page;
    int levels;
    std::vector<std::string> faults;
};
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelIdeasPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(LevelIdeasPage, NamesEachFault) {
    EXPECT_EQ(IdeaFaults(IdeasOf(GetParam().page), Levels(GetParam().levels)), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LevelIdeasPage,
    ::testing::Values(
        PageCase{"TwentyFiveIdeas", Page(25), 25, {}},
        // Four levels may share an idea; the fifth is one too many.
        PageCase{"FourLevelsShareAnIdea", Page(29, {{26, "idea 1"}, {27, "idea 1"}, {28, "idea 1"}}), 29, {}},
        PageCase{"FiveLevelsShareAnIdea",
                 Page(30, {{3, "plank dropped across"},
                           {9, "plank dropped across"},
                           {18, "plank dropped across"},
                           {21, "plank dropped across"},
                           {30, "plank dropped across"}}),
                 30,
                 {"[plank dropped across] is the idea of 5 levels (3,9,18,21,30)"}},
        PageCase{"TooFewIdeas", Page(24), 24, {"24 distinct ideas, fewer than 25"}},
        PageCase{"ALevelWithoutALine", Page(25), 26, {"level 26 has no line"}},
        PageCase{"ALineWithoutATag", Page(26, {{7, ""}}), 26, {"level 7's line names no idea"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
