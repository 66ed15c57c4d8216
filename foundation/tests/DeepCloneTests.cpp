#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A node of a small object graph with shared references and cycles.
class Cell : public KrAbstractObject {
public:
    int value = 0;
    std::vector<std::shared_ptr<Cell>> links;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override { return std::make_shared<Cell>(*this); }
    void krDeepCloneFields(KrDeepCloner& cloner) override
    {
        for (auto& link : links)
            link = cloner.clone(link);
    }
};

TEST(DeepClone, CopiesEveryObjectReachedOnce)
{
    auto shared = std::make_shared<Cell>();
    shared->value = 7;
    auto top = std::make_shared<Cell>();
    top->links = {shared, shared};

    auto copy = krDeepClone(top);
    ASSERT_EQ(copy->links.size(), 2u);
    EXPECT_NE(copy->links[0], shared);
    EXPECT_EQ(copy->links[0], copy->links[1]) << "a reference shared in the source is shared in the copy";
    EXPECT_EQ(copy->links[0]->value, 7);
}

TEST(DeepClone, PreservesCycles)
{
    auto a = std::make_shared<Cell>(), b = std::make_shared<Cell>();
    a->links = {b};
    b->links = {a};

    auto copy = krDeepClone(a);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->links[0]->links[0], copy);
    for (auto& cell : {a, b, copy, copy->links[0]})
        cell->links.clear();  // break the cycles so that nothing leaks
}

TEST(DeepClone, AnObjectThatCannotBeCopiedSaysSo)
{
    EXPECT_THROW(krDeepClone(std::make_shared<KrAbstractObject>()), KrError);
    EXPECT_EQ(krDeepClone(std::shared_ptr<Cell>()), nullptr);
}

} // namespace
