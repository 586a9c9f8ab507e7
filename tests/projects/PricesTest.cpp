// Every project's price three ways, held together row by row: the tag the player reads, the check
// that makes its box usable, and what buying it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "format/NumberFormat.h"
#include "projects/ProjectList.h"

namespace {

// A part of a price, the field that must hold it and the field it is paid from.
struct Part {
    double Price::*amount;
    double GameController::*has;
    double GameController::*pays;
};
const Part kParts[] = {
#define ORVANDEL_PART_ROW(part, has, pays) {&Price::part, &GameController::has, &GameController::pays},
    ORVANDEL_PRICE_PARTS(ORVANDEL_PART_ROW)
#undef ORVANDEL_PART_ROW
};

// The parts of a tag as the player reads them, "(25 creat, 2,500 ops)", in any order.
std::multiset<std::string> tagParts(std::string tag) {
    std::multiset<std::string> parts;
    if (tag.size() >= 2 && tag.front() == '(' && tag.back() == ')') tag = tag.substr(1, tag.size() - 2);
    size_t start = 0;
    while (start <= tag.size()) {
        const size_t end = std::min(tag.find(", ", start), tag.size());
        parts.insert(tag.substr(start, end - start));
        start = end + 2;
    }
    return parts;
}

// Clips too many for the number display's scale are named in words in their tags.
struct ClipWords {
    double clips;
    const char* words;
};
const ClipWords kClipWords[] = {{1e21, "1 sextillion"}, {5e27, "5 oct"}, {50e30, "50 nonillion"}};

std::string clipsInWords(double clips) {
    for (const ClipWords& w : kClipWords)
        if (w.clips == clips) return w.words;
    return format::numberCruncher(clips, 0);
}

// The same parts written from a price, as a tag writes them.
std::multiset<std::string> priceParts(const Price& p) {
    auto whole = [](double v) { return format::formatWithCommas(v, 0); };
    std::multiset<std::string> parts;
    if (p.ops != 0) parts.insert(whole(p.ops) + " ops");
    if (p.creat != 0) parts.insert(whole(p.creat) + " creat");
    if (p.yomi != 0) parts.insert(whole(p.yomi) + " yomi");
    if (p.trust != 0) parts.insert(whole(p.trust) + " trust");
    if (p.funds != 0) parts.insert("$" + whole(p.funds));
    if (p.clips != 0) parts.insert(clipsInWords(p.clips) + " clips");
    if (p.memory != 0) parts.insert(whole(p.memory) + " MEM");
    if (p.power != 0) parts.insert(whole(p.power) + " MW-seconds");
    return parts;
}

bool hasParts(const Price& p) {
    for (const Part& part : kParts)
        if (p.*part.amount != 0) return true;
    return false;
}

// Rows whose real check is not their price: a value of the field where it holds, and one where
// it no longer does.
struct OwnCheck {
    const char* number;
    double GameController::*field;
    double holdsAt, failsAt;
};
const OwnCheck kOwnChecks[] = {
    {"2", &GameController::trust, -100, std::nextafter(-100.0, -1e9)},            // begging goes on into debt
    {"217", &GameController::operations, -10000, std::nextafter(-10000.0, 0.0)},  // deep in debt
};

// Rows that cost nothing, on purpose: the last of the dismantling.
const char* const kFree[] = {"216", "220", "223"};

// Rows whose effect takes something beyond the price, on purpose.
struct Takes {
    const char* number;
    double GameController::*field;
};
const Takes kAlsoTakes[] = {
    {"219", &GameController::memory},  // frees the trust that memory and processors held
    // the memory taken apart, with the operations it held
    {"216", &GameController::memory},
    {"216", &GameController::standardOps},
    {"223", &GameController::memory},
    {"223", &GameController::standardOps},
};

std::vector<std::string> numbersWithRows() {
    std::vector<std::string> numbers;
#define ORVANDEL_NUMBER_WITH_ROW(n) \
    if (findProjectRow(#n)) numbers.push_back(#n);
    ORVANDEL_PROJECT_NUMBERS(ORVANDEL_NUMBER_WITH_ROW)
#undef ORVANDEL_NUMBER_WITH_ROW
    return numbers;
}

class CataloguePrices : public GameFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        project = g->projectList->FindProjectById("projectButton" + GetParam());
        ASSERT_NE(project, nullptr);
        price = project->priceNow(*g);
    }
    // Every part of the price held exactly, the rest of the game as it starts.
    void holdExactly(const Price& p) {
        g->tempOps = 0;
        g->standardOps = 0;
        for (const Part& part : kParts)
            if (p.*part.amount != 0) g->*part.has = g->*part.pays = p.*part.amount;
    }
    bool affordable() const { return project->affordable(*g, *g->projectList); }

    Project* project = nullptr;
    Price price;
};

// The drifters' messages: each is paid for, and by the rules its tag stays empty.
const char* const kStory[] = {"140", "141", "142", "143", "144", "145", "146", "147", "148"};

template <size_t N>
bool listed(const std::string& number, const char* const (&list)[N]) {
    return std::find(std::begin(list), std::end(list), number) != std::end(list);
}
const OwnCheck* ownCheckOf(const std::string& number) {
    for (const OwnCheck& c : kOwnChecks)
        if (number == c.number) return &c;
    return nullptr;
}

TEST_P(CataloguePrices, TagShowsThePrice) {
    const std::string& tag = project->priceTag;
    if (listed(GetParam(), kStory)) {
        EXPECT_EQ(tag, "");
        EXPECT_TRUE(hasParts(price)) << "a message that costs nothing";
        return;
    }
    if (listed(GetParam(), kFree)) {
        EXPECT_EQ(tag.find_first_of("0123456789"), std::string::npos)
            << "a free project with a price: " << tag;
        return;
    }
    if (!hasParts(price)) {
        // A check of its own and no price: the tag names where the check stops.
        const OwnCheck* own = ownCheckOf(GetParam());
        ASSERT_NE(own, nullptr) << "a project that costs nothing: " << tag;
        EXPECT_NE(tag.find(format::formatWithCommas(own->holdsAt, 0)), std::string::npos) << tag;
        return;
    }
    EXPECT_EQ(tagParts(tag), priceParts(price)) << tag;
}

TEST_P(CataloguePrices, BoxIsUsableFromThePriceOnAndNotBelow) {
    if (project->price.check) {
        const OwnCheck* own = ownCheckOf(GetParam());
        ASSERT_NE(own, nullptr) << "a row with a check of its own is listed in kOwnChecks";
        g->*own->field = own->holdsAt;
        EXPECT_TRUE(affordable());
        g->*own->field = own->failsAt;
        EXPECT_FALSE(affordable());
        return;
    }
    if (listed(GetParam(), kFree)) {
        EXPECT_FALSE(hasParts(price));
        EXPECT_TRUE(affordable()) << "free, with nothing at all";
        return;
    }
    ASSERT_TRUE(hasParts(price)) << "a project that costs nothing";
    holdExactly(price);
    EXPECT_TRUE(affordable());
    for (const Part& part : kParts) {
        const double amount = price.*part.amount;
        if (amount == 0) continue;
        g->*part.has = std::nextafter(amount, -HUGE_VAL);
        EXPECT_FALSE(affordable()) << "just below " << amount;
        g->*part.has = amount;
    }
}

TEST_P(CataloguePrices, BuyingPaysThePriceAndNothingElse) {
    holdExactly(price);
    // Whatever is not part of the price is plentiful, and must not be taken.
    for (const Part& part : kParts)
        if (price.*part.amount == 0) g->*part.pays = 1e9;
    std::vector<double> before;
    for (const Part& part : kParts) before.push_back(g->*part.pays);

    project->buy(*g, *g->projectList);

    EXPECT_EQ(project->flag, project->setsFlag ? 1 : 0);
    for (size_t i = 0; i < std::size(kParts); ++i) {
        const Part& part = kParts[i];
        const double amount = price.*part.amount, after = g->*part.pays;
        if (amount != 0) {
            EXPECT_EQ(after, before[i] - amount) << "paid " << amount;
            continue;
        }
        bool takes = false;
        for (const Takes& t : kAlsoTakes) takes = takes || (GetParam() == t.number && part.pays == t.field);
        if (!takes) {
            EXPECT_GE(after, before[i]) << "took what the price does not ask for";
        }
    }
    // A price that moves shows its new amount in the tag.
    if (!project->priceTag.empty() && hasParts(price)) {
        EXPECT_EQ(tagParts(project->priceTag), priceParts(project->priceNow(*g))) << project->priceTag;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, CataloguePrices, ::testing::ValuesIn(numbersWithRows()),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
