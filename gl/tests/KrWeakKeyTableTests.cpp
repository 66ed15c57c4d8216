#include "gl/KrWeakKeyTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Key {};
struct Value {};

using Table = KrWeakKeyTable<const Key, std::shared_ptr<Value>>;

TEST(KrWeakKeyTable, AnswersTheValueOfAKeyOrNone)
{
    Table table;
    const auto key = std::make_shared<const Key>(), other = std::make_shared<const Key>();
    const auto value = std::make_shared<Value>();
    EXPECT_EQ(table.at(key), nullptr);
    table.atPut(key, value);
    EXPECT_EQ(table.at(key), value);
    EXPECT_EQ(table.at(other), nullptr);
    table.remove(other);
    table.remove(key);
    EXPECT_EQ(table.at(key), nullptr);
}

TEST(KrWeakKeyTable, ADiscardedKeyKeepsNeitherItsEntryNorItsValue)
{
    Table table;
    auto key = std::make_shared<const Key>();
    auto value = std::make_shared<Value>();
    const std::weak_ptr<Value> watched = value;
    table.atPut(key, std::move(value));
    key.reset();

    // A new key, possibly at the discarded key's address, finds nothing,
    // and the next change lets go of the discarded key's value.
    const auto newcomer = std::make_shared<const Key>();
    EXPECT_EQ(table.at(newcomer), nullptr);
    table.atPut(newcomer, std::make_shared<Value>());
    EXPECT_TRUE(watched.expired());
}

} // namespace
