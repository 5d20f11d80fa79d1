#include <gtest/gtest.h>

#include "merchant/TaskRow.h"

using namespace merchant;

namespace {

std::vector<std::string> texts(const ns::Array& a) {
    std::vector<std::string> out;
    for (const auto& v : a) out.push_back(v.stringValue());
    return out;
}

TEST(TaskRowTest, SlotRule) {
    const ns::Value five(ns::Array{ns::Value("门头"), ns::Value("小票"), ns::Value("身份证"),
                                   ns::Value(""), ns::Value("合同")});
    using V = std::vector<std::string>;
    struct Case {
        ns::Value marks;
        ns::Value names;
        V types, left, titles;
        int count;
    } cases[] = {
        {ns::Value("2;5;"),
         five,
         {"2", "5"},
         {"uploadPhoto", "uploadPhoto_2", "uploadPhoto_5"},
         {"小票", "合同"},
         2},
        // No marks: one slot of type 1.
        {ns::Value(), five, {"1"}, {"uploadPhoto", "uploadPhoto_1"}, {"门头"}, 1},
        {ns::Value::null(), five, {"1"}, {"uploadPhoto", "uploadPhoto_1"}, {"门头"}, 1},
        // An empty name, a mark past the list and a mark 0 have no caption.
        {ns::Value("4;9;0;"),
         five,
         {"4", "9", "0"},
         {"uploadPhoto", "uploadPhoto_4", "uploadPhoto_9", "uploadPhoto_0"},
         {},
         3},
        // No name list: no captions; the slots still come.
        {ns::Value("1;3;"),
         ns::Value(),
         {"1", "3"},
         {"uploadPhoto", "uploadPhoto_1", "uploadPhoto_3"},
         {},
         2},
        // Stops at the first empty mark.
        {ns::Value("1;;3;"), five, {"1"}, {"uploadPhoto", "uploadPhoto_1"}, {"门头"}, 3},
    };
    for (const auto& c : cases) {
        ns::Dictionary row{{"照片类型", "请拍摄照片"}};
        if (!c.marks.isNil()) row.set("上传照片标记", c.marks);
        const auto s = task::slotsForRow(row, c.names);
        SCOPED_TRACE(c.marks.stringValue());
        EXPECT_EQ(texts(s.takeTypes), c.types);
        EXPECT_EQ(texts(s.left), c.left);
        EXPECT_EQ(texts(s.titles), c.titles);
        EXPECT_EQ(texts(s.errors), V{"请拍摄照片"});
        EXPECT_EQ(s.count, c.count);
    }
}

TEST(TaskRowTest, WithdrawalSlotAndDetailTexts) {
    ns::Dictionary row{{"任务标题", "手持身份证"},
                       {"照片张数", "1"},
                       {"付款金额", ns::Value::null()},
                       {"任务名称", "协助调单"},
                       {"insertTime", "2026-12-01"}};
    const auto s = task::withdrawalSlots(row);
    EXPECT_TRUE(s.takeTypes.at(0).isNumber());
    EXPECT_EQ(s.takeTypes.at(0).intValue(), 1);
    EXPECT_EQ(texts(s.titles), std::vector<std::string>{"手持身份证"});
    EXPECT_EQ(texts(s.errors), std::vector<std::string>{""});
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(task::withdrawalSlots(ns::Dictionary{}).count, 0);
    EXPECT_EQ(texts(task::detailTexts(row, "未完成")),
              (std::vector<std::string>{"未完成", "2026-12-01", "", "", "", "", "", "协助调单"}));
}

}  // namespace
